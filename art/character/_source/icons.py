import sys, os, pickle, math, re
import tempfile
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from common import *
from geo import *
import poses

REPO = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', '..'))
OUT = os.path.join(REPO, 'art', 'atlases', 'CharacterIcons')
os.makedirs(OUT, exist_ok=True)
TABLES = os.path.join(REPO, 'assets', 'tables')
built = pickle.load(open(os.path.join(tempfile.gettempdir(), 'pelloria_parts.pkl'), 'rb'))

class L:  # layer holder to reuse part_coloured
    def __init__(self, layers): self.layers = layers

def rows(name):
    out = []
    for line in open(os.path.join(TABLES, name)):
        line = line.rstrip('\n').rstrip('\r')
        if line:
            out.append(line.split(','))
    return out

parts = rows('PartsData.csv')
variations = {}
for v in rows('ColorVariationData.csv'):
    variations.setdefault(v[1], v[4:10])

SKIN = (255, 230, 212)
HAIR_A, HAIR_B = '8C786B', '543F38'
CANVAS = '-500 -1160 1000 1200'

def skin_svg(name, slot):
    t = open(os.path.join(REPO, 'art', 'character', 'skins', 'character', slot, name + '.svg')).read()
    inner = t.split('>', 1)[1].rsplit('</svg>', 1)[0]
    return recolour(inner, SKIN)

def write_icon(name, body, vb=CANVAS):
    with open(os.path.join(OUT, name + '.svg'), 'w') as f:
        f.write(svg(body, vb))

FACE = {'Skin', 'Eye', 'Brow', 'Mouth', 'Deco', 'Mustache', 'Earring'}
for r in parts:
    pid, sub, R, icon = r[0], r[1], r[23], r[24]
    cols = list(variations.get(pid, [''] * 6))
    cols = [c if c else None for c in cols]
    if sub in ('Brow', 'Mustache'):
        cols[0] = HAIR_A
    if sub in ('HairFront', 'HairBack'):
        cols[0], cols[1] = HAIR_A, HAIR_B
    body = []
    if sub in FACE:
        body.append(skin_svg('body_head', 'head'))
    multiply = r[14] == '1'
    for layers in built[R]:
        text = part_coloured(L(layers), cols)
        if multiply:
            text = f'<g style="mix-blend-mode:multiply">{text}</g>'
        body.append(text)
    write_icon(icon, '\n'.join(body))

# expression icons: the bare face with the expression
for i in range(1, 9):
    R = 'expression_%02d' % i
    # its own brows in the default brow colour
    body = [skin_svg('body_head', 'head')] + [part_coloured(L(l), ['8c786b'] + [None] * 5) for l in built[R]]
    write_icon('icon_' + R, '\n'.join(body))

# pose icons: a small figure in the pose on a round badge, all at one scale, from the rig's bones
BONES = {  # name: (parent, x, y), as in rig.py
    'root': (None, 0, 0), 'hips': ('root', 0, 450), 'torso': ('hips', 0, 20), 'head': ('torso', 0, 225),
    'upper_arm_l': ('torso', 66, 200), 'lower_arm_l': ('upper_arm_l', 26, -110), 'hand_l': ('lower_arm_l', 20, -105),
    'upper_arm_r': ('torso', -66, 200), 'lower_arm_r': ('upper_arm_r', -26, -110), 'hand_r': ('lower_arm_r', -20, -105),
    'leg_l': ('hips', 30, -20), 'shin_l': ('leg_l', 0, -180), 'foot_l': ('shin_l', 0, -210),
    'leg_r': ('hips', -30, -20), 'shin_r': ('leg_r', 0, -180), 'foot_r': ('shin_r', 0, -210)}
ORDER = ['root', 'hips', 'torso', 'head', 'upper_arm_l', 'lower_arm_l', 'hand_l', 'upper_arm_r', 'lower_arm_r', 'hand_r',
         'leg_l', 'shin_l', 'foot_l', 'leg_r', 'shin_r', 'foot_r']

def world(k):
    W = {}
    for n in ORDER:
        par, x, y = BONES[n]
        rot = k.get(n, 0) or 0
        if n == 'hips':
            x, y = x + k['hx'], y + k['hy']
        sx, sy = k.get('scale_' + n, (1, 1))
        r = math.radians(rot)
        local = (math.cos(r) * sx, -math.sin(r) * sy, math.sin(r) * sx, math.cos(r) * sy, x, y)
        if par is None:
            W[n] = local
        else:
            a, b, c, d, tx, ty = W[par]
            la, lb, lc, ld, lx, ly = local
            W[n] = (a*la + b*lc, a*lb + b*ld, c*la + d*lc, c*lb + d*ld, a*lx + b*ly + tx, c*lx + d*ly + ty)
    return W

def at(W, n, x=0, y=0):
    a, b, c, d, tx, ty = W[n]
    return (a*x + b*y + tx, -(c*x + d*y + ty))  # to svg y-down

for i, p in enumerate(poses.POSES):
    W = world(poses.solve(p))
    fig = []
    col = '#ec7fa6'
    line = '#d0567f'
    def limbp(p0, r0, p1, r1):
        return path(limb(p0, r0 * 1.5, p1, r1 * 1.5), col, line, 12)
    for s in ('l', 'r'):
        fig.append(limbp(at(W, 'leg_' + s), 30, at(W, 'shin_' + s), 25))
        fig.append(limbp(at(W, 'shin_' + s), 25, at(W, 'foot_' + s), 20))
    fig.append(limbp(at(W, 'torso', 0, 20), 56, at(W, 'torso', 0, 215), 46))
    for s in ('l', 'r'):
        fig.append(limbp(at(W, 'upper_arm_' + s), 20, at(W, 'lower_arm_' + s), 19))
        fig.append(limbp(at(W, 'lower_arm_' + s), 19, at(W, 'hand_' + s), 18))
        hc = at(W, 'hand_' + s, 0, -20)
        fig.append(f'<circle cx="{fmt(hc[0])}" cy="{fmt(hc[1])}" r="34" fill="{col}" stroke="{line}" stroke-width="12"/>')
    hc = at(W, 'head', 0, 105)
    fig.append(f'<circle cx="{fmt(hc[0])}" cy="{fmt(hc[1])}" r="118" fill="{col}" stroke="{line}" stroke-width="12"/>')
    badge = '<circle cx="0" cy="-500" r="640" fill="#ffc9dc"/><circle cx="0" cy="-500" r="600" fill="#fff4f8"/>'
    write_icon('icon_pose_%02d' % (i + 1), badge + '\n'.join(fig), '-660 -1160 1320 1320')

# text box icons
TB = {
    1: ('<path d="M 20 60 C 20 20 108 20 108 60 C 108 96 60 100 44 96 L 24 112 L 30 90 C 22 84 20 72 20 60 Z" fill="#ffffff" stroke="#7a7a9a" stroke-width="5" stroke-linejoin="round"/>'),
    2: ('<path d="M 30 76 C 14 72 14 48 32 46 C 30 26 56 20 66 34 C 76 18 104 24 102 44 C 120 46 120 76 100 78 C 96 94 72 94 64 84 C 54 96 32 92 30 76 Z" fill="#ffffff" stroke="#7a7a9a" stroke-width="5" stroke-linejoin="round"/>'
        '<circle cx="30" cy="100" r="7" fill="#ffffff" stroke="#7a7a9a" stroke-width="4"/><circle cx="18" cy="114" r="4" fill="#ffffff" stroke="#7a7a9a" stroke-width="3"/>'),
    3: ('<path d="M 64 14 L 76 40 L 108 28 L 96 56 L 120 70 L 92 80 L 100 110 L 72 94 L 56 116 L 48 90 L 16 98 L 32 72 L 8 56 L 38 48 L 32 18 L 56 36 Z" fill="#fff6c8" stroke="#c0903a" stroke-width="5" stroke-linejoin="round"/>'),
    4: ('<rect x="12" y="34" width="104" height="60" rx="8" fill="#ffffff" stroke="#7a7a9a" stroke-width="5"/><path d="M 28 56 L 100 56 M 28 72 L 84 72" stroke="#c8c8dc" stroke-width="6" stroke-linecap="round"/>'),
    5: ('<path d="M 64 110 C 10 76 6 40 30 26 C 46 18 60 28 64 40 C 68 28 82 18 98 26 C 122 40 118 76 64 110 Z" fill="#ffe0ea" stroke="#d9607f" stroke-width="5" stroke-linejoin="round"/>'),
    6: ('<path d="M 22 40 L 106 40 L 106 88 L 22 88 Z" fill="#fbefd0" stroke="#b08a4a" stroke-width="5" stroke-linejoin="round"/>'
        '<path d="M 22 40 C 10 40 10 56 22 56 M 106 72 C 118 72 118 88 106 88" fill="#f0dcae" stroke="#b08a4a" stroke-width="5"/>'),
}
for k, body in TB.items():
    write_icon('icon_textbox_%02d' % k, body, '0 0 128 128')
with open(os.path.join(OUT, '_atlas.json'), 'w') as f:
    f.write('{"fit": [128, 128], "padding": 6, "sd": true}\n')
print('icons written', len(os.listdir(OUT)))
