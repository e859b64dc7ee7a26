"""Every character drawing keeps the one outline rule of common.py: running the rule over a
drawing changes nothing. Fails naming the file and the first shape that breaks it, so a drawing
edited by hand or written past the scripts' writer is caught. Also checks the rule itself on a
few shapes."""
import os, re, sys

art = sys.argv[1]
sys.path.insert(0, os.path.join(art, '_source'))
from common import outline_rule  # noqa: E402

cases = [
    # (element, expected stroke-width after the rule or None when it must stay as drawn)
    ('<path d="M 0 0 L 120 0 L 120 200 L 0 200 Z" fill="#ececec" stroke="#7c7c7c" stroke-width="2"/>', '4'),
    ('<path d="M 0 0 C 30 -10 60 -10 90 0 L 90 20 L 0 20 Z" fill="#ececec" stroke="#7c7c7c" stroke-width="4"/>', '3'),
    ('<circle cx="0" cy="0" r="5" fill="#ffffff" stroke="#7c7c7c" stroke-width="4"/>', '2'),
    ('<ellipse cx="0" cy="0" rx="30" ry="10" fill="#ffffff" stroke="#7c7c7c" stroke-width="1.5"/>', '3'),
    ('<path d="M 0 0 C 10 10 20 10 30 0" fill="none" stroke="#7c7c7c" stroke-width="6"/>', None),
    ('<path d="M -82 -996 C -82 -1022 82 -1022 82 -996 Z" fill="none" stroke="#7c7c7c" stroke-width="14"/>', None),
]
bad = 0
for element, want in cases:
    got = re.search(r'stroke-width="([^"]*)"', outline_rule(element)).group(1)
    before = re.search(r'stroke-width="([^"]*)"', element).group(1)
    if got != (want or before):
        print(f'the outline rule gives {got} for {element} (expected {want or before})')
        bad += 1

checked = 0
for root, _, files in os.walk(os.path.join(art, 'skins')):
    for name in sorted(files):
        if not name.endswith('.svg'):
            continue
        path = os.path.join(root, name)
        text = open(path, encoding='utf-8').read()
        ruled = outline_rule(text)
        checked += 1
        if ruled != text:
            a, b = text.splitlines(), ruled.splitlines()
            line = next(i for i in range(min(len(a), len(b))) if a[i] != b[i])
            print(f'{os.path.relpath(path, art)}:{line + 1}: an outline breaks the outline rule '
                  f'(common.py outline_width); write the drawing with the scripts')
            bad += 1
if checked == 0:
    print('no drawings found under', os.path.join(art, 'skins'))
    bad += 1
sys.exit(1 if bad else 0)
