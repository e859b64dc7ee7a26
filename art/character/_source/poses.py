from collections import OrderedDict as O

ARMS = [(0, 0), (18, -18), (45, -45), (85, -85), (150, -150), (0, -135), (135, 0), (165, -12), (12, -165), (60, -120), (120, -60), (-4, 4),
        (30, -100), (100, -30), (70, -8), (8, -70), (150, -60), (60, -150)]
BODIES = [
    dict(),
    dict(head=8),
    dict(head=-8),
    dict(torso=4, head=-5),
    dict(torso=-4, head=5),
    dict(hip=22, legL=7, legR=-7),
    dict(hip=-6, legL=6, legR=-6, head=3),
    dict(legL=8, torso=-3, head=6),
    dict(legR=-8, torso=3, head=-6),
]
CURATED = [
    dict(aL=8, aR=-8, head=4),                            # 1 relaxed
    dict(aL=0, aR=-135, hR=-18, head=-4),                 # 2 wave
    dict(aL=150, aR=-150, hip=10, head=3),                # 3 cheer
    dict(aL=-4, aR=4, hL=-10, hR=10, head=-9, torso=2),   # 4 shy
    dict(aL=85, aR=-85, torso=-5, head=5),                # 5 airplane
    dict(aL=165, aR=-10, head=6, legR=-5),                # 6 victory
    dict(aL=40, aR=-40, hL=25, hR=-25, hip=6),            # 7 surprised
    dict(aL=-2, aR=2, head=-12, torso=3, hip=-4),         # 8 sad
]

def pose_list():
    out = list(CURATED)
    pairs = [(a, b) for b in range(len(BODIES)) for a in range(len(ARMS))]
    k = 0
    while len(out) < 53:
        a, b = pairs[(k * 37) % len(pairs)]
        k += 1
        d = dict(BODIES[b])
        d['aL'], d['aR'] = ARMS[a]
        d['hL'], d['hR'] = ARMS[a][0] * 0.08, ARMS[a][1] * 0.08
        if d not in out:
            out.append(d)
    return out

def key_rot(v):
    return [O(time=0, value=round(v, 2)), O(time=0.5, value=round(v, 2))]

def key_xy(x, y):
    return [O(time=0, x=x, y=y), O(time=0.5, x=x, y=y)]

def poses():
    a = O()
    for i, p in enumerate(pose_list()):
        bones = O()
        for bone, k in (('upper_arm_l', 'aL'), ('upper_arm_r', 'aR'), ('hand_l', 'hL'), ('hand_r', 'hR'), ('head', 'head'),
                        ('torso', 'torso'), ('leg_l', 'legL'), ('leg_r', 'legR')):
            if p.get(k):
                bones[bone] = O(rotate=key_rot(p[k]))
        if p.get('hip'):
            bones['hips'] = O(translate=key_xy(0, p['hip']))
        a['pose/%02d' % (i + 1)] = O(bones=bones, duration=0.5)
    return a
