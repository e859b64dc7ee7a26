"""Style quest tuning: recomputes each story quest's score levels from the parts tables.

Run from this folder after changing parts or their styles:
    python3 quest_tuning.py            # prints the table of docs/story.md and the suggested levels
    python3 quest_tuning.py --write    # also writes the levels into StoryQuestData.csv
The rules and the method are those written in docs/story.md ("Style quests").
"""
import os, sys

HERE = os.path.dirname(os.path.abspath(__file__))
TABLES = os.path.normpath(os.path.join(HERE, '..', '..', '..', 'assets', 'tables'))
GRADE = {'B': 500, 'A': 1000, 'S': 3000, 'SS': 6000}
FACE_HAIR = {'Skin', 'Eye', 'Brow', 'Mouth', 'Deco', 'Mustache', 'HairFront', 'HairBack'}
START_LOOK = [106001, 107001, 102001, 101001, 103001]
START_VARIATIONS = {101001: 10101001}
K = {1: 9, 2: 11, 3: 13}
CAP = {1: 0.85, 2: 0.9, 3: 0.95}
# Silver (ScoreLevel1) as a share of Gold.
SILVER = 0.75


def rows(name, folder):
    with open(os.path.join(folder, name)) as f:
        return [l.rstrip('\r\n').split(',') for l in f if l.strip()]


def load(folder):
    parts = {}
    for r in rows('PartsData.csv', folder):
        parts[int(r[0])] = {'id': int(r[0]), 'sub': r[1], 'grades': r[3:8], 'styles': r[8:13], 'colour': r[13],
                            'reward': r[16] == '1', 'npc': r[17] == '1', 'price': int(r[19]), 'boutique': int(r[20]), 'desc': ''}
    variations = {}
    for v in rows('ColorVariationData.csv', folder):
        variations[int(v[0])] = v[10]
    first = {}
    for v in rows('ColorVariationData.csv', folder):
        first.setdefault(int(v[1]), int(v[0]))
    quests = rows('StoryQuestData.csv', folder)
    return parts, variations, first, quests


def style_score(part, style):
    if style == 'None':
        return 0
    for t, g in zip(part['styles'], part['grades']):
        if t == style:
            return GRADE[g]
    return 0


def part_score(part, styles, colour, variations, variation):
    s = sum(style_score(part, st) for st in styles)
    if colour != 'None':
        if part['colour'] == colour:
            s += 3000
        if variation and variations.get(variation) == colour:
            s += 3000
    return s


def floor500(v):
    return int(v) // 500 * 500


def tune(folder, names=None):
    parts, variations, first, quests = load(folder)
    normal = [p for p in parts.values() if not p['reward'] and not p['boutique'] and not p['npc'] and p['sub'] not in FACE_HAIR]
    out = []
    for q in quests:
        qid, chapter, episode = int(q[0]), int(q[1]), int(q[2])
        styles, colour = q[4:7], q[7]
        look = sum(part_score(parts[i], styles, colour, variations, START_VARIATIONS.get(i)) for i in START_LOOK)
        def score(p):
            return part_score(p, styles, colour, variations, first.get(p['id']))
        best, best_free = {}, {}
        for p in normal:
            s = score(p)
            if s > best.get(p['sub'], (0, None))[0]:
                best[p['sub']] = (s, p)
            if p['price'] == 0 and s > best_free.get(p['sub'], (0, None))[0]:
                best_free[p['sub']] = (s, p)
        ranked = sorted(best.values(), key=lambda e: (-e[0], e[1]['id']))
        ceiling = look + sum(s for s, _ in ranked)
        k = K[chapter] + (1 if episode >= 6 else 0)
        gold = floor500(min(look + sum(s for s, _ in ranked[:k]), CAP[chapter] * ceiling))
        gold_parts, total = [], look
        for s, p in ranked:
            if total >= gold:
                break
            gold_parts.append(p)
            total += s
        bronze_parts, bronze = [], look
        if colour != 'None' and not any(parts[i]['colour'] == colour for i in START_LOOK):
            of_colour = sorted((score(p), p['id'], p) for p in normal if p['colour'] == colour)
            if of_colour:
                bronze_parts.append(of_colour[0][2])
                bronze += of_colour[0][0]
        if bronze == 0:
            scoring = sorted((score(p), p['id'], p) for p in normal if score(p) > 0)
            if scoring:
                bronze_parts.append(scoring[0][2])
                bronze += scoring[0][0]
        silver = max(floor500(gold * SILVER), floor500(bronze) + 500)
        free = look + sum(s for s, _ in best_free.values())
        free_grade = 'Gold' if free >= gold else 'Silver' if free >= silver else 'Bronze'
        ok = 0 < bronze < silver <= gold <= total
        out.append(dict(q=q, id=qid, styles=styles, colour=colour, silver=silver, gold=gold, ceiling=ceiling, free=free,
                        free_grade=free_grade, gold_parts=gold_parts, gold_total=total, bronze=bronze, bronze_parts=bronze_parts, ok=ok,
                        cost=sum(p['price'] for p in gold_parts), rewards=q[10:12]))
    return out


def describe(names, p):
    return f"{p['id']} {names.get(p['id'], '')}".strip()


def doc_names():
    names = {}
    doc = os.path.normpath(os.path.join(HERE, '..', '..', '..', 'docs', 'tables.md'))
    for line in open(doc):
        cells = [c.strip() for c in line.split('|')]
        if len(cells) > 4 and cells[1].isdigit() and len(cells[1]) == 6:
            names[int(cells[1])] = cells[3].split(' (set')[0].split(' — ')[0]
    return names


def main():
    folder = TABLES
    args = [a for a in sys.argv[1:] if a != '--write']
    if args:
        folder = args[0]
    names = doc_names()
    results = tune(folder)
    for r in results:
        styles = ' + '.join(s for s in r['styles'] if s != 'None')
        gold = ', '.join(describe(names, p) for p in r['gold_parts'])
        bronze = 'starting look' + ''.join(' + ' + describe(names, p) for p in r['bronze_parts'])
        print(f"| {r['id']} | {styles} | {r['colour']} | {r['silver']} | {r['gold']} | {r['ceiling']} | {r['free']} ({r['free_grade']}) | "
              f"{r['gold_total']}: {gold} ({r['cost']} cookies) | {r['bronze']}: {bronze} | {', '.join(r['rewards'])} |")
        if not r['ok']:
            print('  NOT REACHABLE AS PLANNED', file=sys.stderr)
    if '--write' in sys.argv[1:]:
        lines = []
        by_id = {r['id']: r for r in results}
        for q in rows('StoryQuestData.csv', folder):
            r = by_id[int(q[0])]
            q[8], q[9] = str(r['silver']), str(r['gold'])
            lines.append(','.join(q))
        with open(os.path.join(folder, 'StoryQuestData.csv'), 'w') as f:
            f.write('\n'.join(lines) + '\n')


if __name__ == '__main__':
    main()
