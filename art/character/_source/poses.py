"""The held poses pose/01 .. pose/53, each written out as a person would stand, sit or kneel.

A pose says where the limbs point, in degrees away from hanging straight down, to the figure's own
outside (negative: across the front): arms `aL`/`aR` = (upper arm, forearm), legs `lL`/`lR` =
(thigh, shin); `head`, `torso` and `hip` lean (degrees, positive to the viewer's left), `hx` moves
the hips sideways, `hL`/`hR` turn the hands. `thighL`/`thighR` foreshorten a thigh that comes
towards the viewer (sitting, kneeling), `shinL`/`shinR` a shin that goes back. The rotations are
worked out from the rig's bones, the feet are kept level, and the figure is lowered or raised until
its lowest sole, kneeling knee or seat touches the ground (`lift` leaves it in the air)."""
import math
from collections import OrderedDict as O

# Setup pose, skeleton space (y up): hips, hip joints, bone lengths, limb directions.
HIPS_Y = 450
HIP_JOINT = (30, -20)
THIGH, SHIN = 180, 210
ANKLE_H, KNEE_R, SEAT_H = 40, 24, 50
UPPER_SETUP = math.degrees(math.atan2(-110, 26))   # left upper arm in the setup pose
FORE_SETUP = math.degrees(math.atan2(-105, 20))    # left forearm

POSES = [
    # 1-8 keep their meanings: relaxed, wave, cheer, shy, airplane, victory, surprised, sad.
    dict(aL=(16, 12), aR=(14, 10), head=3, lL=(3, 3), lR=(3, 3)),
    dict(aL=(12, 10), aR=(70, 170), hR=-15, head=-5, hip=2, hx=-8, lL=(4, 2), lR=(-3, 12), torso=-2),
    dict(aL=(140, 150), aR=(140, 150), head=4, lL=(6, -4), lR=(6, -4), thighL=0.7, thighR=0.7, lift=36),
    dict(aL=(-8, -38), aR=(-8, -38), hL=-20, hR=20, head=-10, torso=2, lL=(-7, 6), lR=(-4, 2)),
    dict(aL=(90, 92), aR=(88, 92), torso=-6, head=6, hip=3, lL=(2, 2), lR=(-12, 20)),
    dict(aL=(150, 145), aR=(40, -30), head=7, torso=-3, hip=-3, hx=6, lL=(2, 0), lR=(14, 8)),
    dict(aL=(40, 75), aR=(40, 75), hL=25, hR=-25, head=-3, lL=(10, 8), lR=(10, 8)),
    dict(aL=(4, 0), aR=(4, 0), head=-13, torso=4, hip=-2, lL=(-2, 1), lR=(-6, 6)),
    # 9-16 standing with the weight on one leg
    dict(aL=(35, -40), aR=(35, -40), hL=30, hR=-30, hip=-5, hx=10, torso=3, head=2, lL=(4, 1), lR=(-6, 16)),   # 9 hands on hips
    dict(aL=(30, -45), aR=(10, 6), hL=25, hip=-6, hx=12, torso=4, head=-5, lL=(3, 0), lR=(-4, 18)),          # 10 one hand on the hip
    dict(aL=(120, 205), aR=(14, 10), hip=4, hx=-10, torso=-3, head=8, lL=(-3, 16), lR=(4, 0)),                # 11 hand behind the head
    dict(aL=(125, 210), aR=(125, 210), hip=-3, hx=8, head=-6, lL=(4, 0), lR=(-5, 14)),                        # 12 both hands behind the head
    dict(aL=(-20, -95), aR=(-20, -100), hip=5, hx=-8, head=4, lL=(-4, 14), lR=(3, 0)),                        # 13 arms folded
    dict(aL=(-10, -60), aR=(-12, -64), hL=-10, hR=10, head=-6, torso=-2, lL=(-10, 12), lR=(-10, 12)),         # 14 hands clasped, knees in
    dict(aL=(20, -30), aR=(-5, -80), hR=30, head=10, hip=-4, hx=8, lL=(4, 0), lR=(-8, 22)),                   # 15 thinking, hand at the chin
    dict(aL=(14, 8), aR=(30, 150), hR=-10, head=-8, hip=4, hx=-9, lL=(-4, 18), lR=(4, 0)),                    # 16 shading the eyes
    # 17-26 in motion
    dict(aL=(-14, -20), aR=(24, 30), torso=2, head=2, lL=(-12, -18), lR=(18, 14)),                            # 17 walking
    dict(aL=(28, 34), aR=(-16, -24), torso=-2, head=-2, lL=(18, 14), lR=(-10, -20)),                          # 18 walking, other foot
    dict(aL=(60, 110), aR=(20, -10), head=5, lL=(4, 2), lR=(10, 4), thighR=0.45, lift=30),                               # 19 skipping
    dict(aL=(100, 130), aR=(100, 130), head=-4, lL=(16, -6), lR=(16, -6), thighL=0.6, thighR=0.6, lift=70),                           # 20 jumping, heels up
    dict(aL=(55, 60), aR=(110, 120), torso=-8, head=6, hip=4, lL=(-2, 2), lR=(30, 40)),                       # 21 twirl, one leg out
    dict(aL=(85, 88), aR=(130, 150), torso=10, head=-8, hip=-4, hx=-20, lL=(28, 26), lR=(2, 2)),              # 22 leaning out
    dict(aL=(60, 20), aR=(8, -28), torso=-6, head=-4, lL=(26, 20), lR=(-4, 8)),                               # 23 lunge
    dict(aL=(150, 175), aR=(10, 0), head=4, torso=-4, lL=(2, 2), lR=(-6, 45), shinR=0.75),                                 # 24 waving on tiptoe
    dict(aL=(45, 0), aR=(45, 0), hL=20, hR=-20, torso=5, head=-10, lL=(-8, 10), lR=(12, 6)),                   # 25 curtsy
    dict(aL=(135, 140), aR=(40, 36), torso=-5, head=6, lL=(10, 6), lR=(-2, 10)),                             # 26 arms on a slant
    # 27-34 gestures
    dict(aL=(8, 4), aR=(60, 80), hR=-40, head=6, hip=-4, hx=10, lL=(3, 0), lR=(-6, 16)),                      # 27 pointing
    dict(aL=(60, 80), aR=(60, 80), hL=40, hR=-40, head=0, lL=(6, 4), lR=(6, 4)),                              # 28 welcoming
    dict(aL=(-8, -70), aR=(-8, -70), hL=20, hR=-20, head=8, lL=(-6, 14), lR=(-6, 14)),                         # 29 hands to the chest
    dict(aL=(10, -50), aR=(30, 140), head=-7, hip=3, hx=-6, lL=(-5, 14), lR=(3, 0)),                           # 30 salute
    dict(aL=(12, -110), aR=(12, -110), head=-14, torso=3, lL=(-10, 16), lR=(-10, 16)),                         # 31 bashful, knees together
    dict(aL=(150, 160), aR=(14, 12), hL=-20, head=-6, hip=-4, hx=8, lL=(4, 0), lR=(-4, 14)),                  # 32 raising a hand
    dict(aL=(100, 40), aR=(100, 40), head=3, torso=0, lL=(22, 20), lR=(22, 20)),                              # 33 flexing, feet wide
    dict(aL=(-30, -120), aR=(40, 155), head=8, hip=-3, hx=6, lL=(3, 0), lR=(-4, 20)),                          # 34 hand on the head, arm across
    # 35-42 sitting on the floor: cross-legged, in five ways
    dict(aL=(18, 20), aR=(18, 20), head=3, lL=(70, -60), lR=(70, -60), seat=True),                          # 35 cross-legged
    dict(aL=(45, 30), aR=(45, 30), hL=20, hR=-20, head=-5, torso=2, lL=(72, -58), lR=(72, -58), seat=True),   # 36 cross-legged, hands on the knees
    dict(aL=(-5, -70), aR=(150, 160), head=6, lL=(68, -62), lR=(68, -62), seat=True),                       # 37 cross-legged, a hand up
    dict(aL=(16, 8), aR=(16, 8), head=4, torso=-3, lL=(58, -76), lR=(76, -48), seat=True),                  # 38 cross-legged, one knee low
    dict(aL=(-14, -60), aR=(-14, -60), head=10, lL=(62, -70), lR=(62, -70), seat=True),                   # 39 cross-legged, hands in the lap
    dict(aL=(20, 10), aR=(140, 170), hR=-15, head=-6, lL=(74, -52), lR=(74, -52), seat=True),             # 40 cross-legged, waving
    dict(aL=(60, 20), aR=(60, 20), torso=-6, head=8, lL=(80, -40), lR=(80, -40), seat=True),               # 41 sitting back on the hands
    dict(aL=(-8, -100), aR=(-8, -100), head=-10, lL=(66, -64), lR=(66, -64), seat=True, torso=3),           # 42 cross-legged, hands to the chest
    # 43-48 kneeling: the knees on the ground, the shins along it
    dict(aL=(14, 10), aR=(14, 10), head=4, lL=(2, 68), lR=(2, 68), shinL=0.55, shinR=0.55),                                          # 43 kneeling upright
    dict(aL=(40, -30), aR=(40, -30), hL=30, hR=-30, head=-8, lL=(10, 60), lR=(10, 60), shinL=0.55, shinR=0.55),  # 44 kneeling, hands on the hips
    dict(aL=(130, 150), aR=(130, 150), head=6, lL=(4, 70), lR=(4, 70), shinL=0.55, shinR=0.55),                                      # 45 kneeling, arms up
    dict(aL=(20, -40), aR=(60, 110), head=3, hip=3, lL=(3, 70), lR=(8, 4), shinL=0.55, thighR=0.45, shinR=0.65),         # 46 on one knee
    dict(aL=(-10, -90), aR=(-10, -90), head=-12, lL=(0, 66), lR=(0, 66), shinL=0.55, shinR=0.55),                                    # 47 kneeling, praying
    dict(aL=(70, 30), aR=(70, 30), head=5, torso=-4, lL=(14, 74), lR=(14, 74), shinL=0.55, shinR=0.55),                              # 48 kneeling, knees apart
    # 49-53 more stands
    dict(aL=(45, 150), aR=(45, 150), hL=-20, hR=20, head=-3, lL=(-4, 12), lR=(3, 0), hip=3, hx=-6),           # 49 hands at the cheeks
    dict(aL=(10, 4), aR=(10, 4), torso=-4, head=-10, hip=6, hx=-14, lL=(-8, 20), lR=(6, 0)),                  # 50 looking away
    dict(aL=(-25, -45), aR=(25, 60), head=5, hip=-5, hx=12, lL=(6, 0), lR=(-12, 24)),                         # 51 holding a bag
    dict(aL=(80, 150), aR=(80, 150), hL=10, hR=-10, head=-2, lL=(16, 4), lR=(16, 4)),                         # 52 framing the face
    dict(aL=(140, 110), aR=(20, -20), torso=-10, head=10, hip=6, hx=-10, lL=(-6, 22), lR=(8, 0)),             # 53 stretching to one side
]


def _dir(deg):
    r = math.radians(deg)
    return (math.cos(r), math.sin(r))


def _rot(v, deg):
    c, s = math.cos(math.radians(deg)), math.sin(math.radians(deg))
    return (v[0] * c - v[1] * s, v[0] * s + v[1] * c)


def solve(p):
    """The pose's bone keys: rotations, hips translate, scales."""
    hip, torso = p.get('hip', 0), p.get('torso', 0)
    out = O()
    out['hips'] = hip
    out['torso'] = torso
    out['head'] = p.get('head', 0)
    for side, sign in (('l', 1), ('r', -1)):
        S = side.upper()
        # Arms: world direction angles from "away from hanging down".
        u, f = p.get('a' + S, (13, 12))
        wu = -90 + sign * u
        wf = -90 + sign * f
        setup_u = UPPER_SETUP if sign > 0 else 180 - UPPER_SETUP
        setup_f = FORE_SETUP if sign > 0 else 180 - FORE_SETUP
        a = _wrap(wu - setup_u - hip - torso)
        e = _wrap(wf - wu - (setup_f - setup_u))
        out['upper_arm_' + side] = a
        out['lower_arm_' + side] = e
        out['hand_' + side] = p.get('h' + S, 0)
        # Legs: thigh and shin, foot kept level.
        t, s = p.get('l' + S, (0, 0))
        wt, ws = -90 + sign * t, -90 + sign * s
        leg = _wrap(wt + 90 - hip)
        shin = _wrap(ws - wt)
        out['leg_' + side] = leg
        out['shin_' + side] = shin
        out['foot_' + side] = _wrap(-(hip + leg + shin))
    # Ground contact.
    contacts = []
    joint_y = {}
    for side, sign in (('l', 1), ('r', -1)):
        S = side.upper()
        t, s = p.get('l' + S, (0, 0))
        jt = _rot((sign * HIP_JOINT[0], HIP_JOINT[1]), hip)
        ky = HIPS_Y + jt[1] + THIGH * p.get('thigh' + S, 1) * _dir(-90 + sign * t)[1]
        ay = ky + SHIN * p.get('shin' + S, 1) * _dir(-90 + sign * s)[1]
        contacts += [ay - ANKLE_H, ky - KNEE_R]
        joint_y[side] = (ky, ay)
    if p.get('seat'):
        contacts.append(HIPS_Y - SEAT_H)
    out['hx'] = p.get('hx', 0)
    out['hy'] = -min(contacts) + p.get('lift', 0)
    for side in 'lr':
        S = side.upper()
        th, sh = p.get('thigh' + S, 1), p.get('shin' + S, 1)
        if th != 1:
            out['scale_leg_' + side] = (1, th)
        if sh != 1 or th != 1:
            # A child inherits its parent's scale: the shin and the foot give back what lies above them.
            out['scale_shin_' + side] = (1, round(sh / th, 4))
            out['scale_foot_' + side] = (1, round(1 / sh, 4))
    return out


def _wrap(v):
    while v > 180:
        v -= 360
    while v < -180:
        v += 360
    return round(v, 2) + 0.0


def key_rot(v):
    return [O(time=0, value=v), O(time=0.5, value=v)]


def key_xy(x, y):
    return [O(time=0, x=round(x, 2), y=round(y, 2)), O(time=0.5, x=round(x, 2), y=round(y, 2))]


BONES = ('hips', 'torso', 'head', 'upper_arm_l', 'lower_arm_l', 'hand_l', 'upper_arm_r', 'lower_arm_r', 'hand_r',
         'leg_l', 'shin_l', 'foot_l', 'leg_r', 'shin_r', 'foot_r')


def poses():
    a = O()
    for i, p in enumerate(POSES):
        k = solve(p)
        bones = O()
        for bone in BONES:
            b = O()
            if k.get(bone):
                b['rotate'] = key_rot(k[bone])
            if bone == 'hips' and (k['hx'] or k['hy']):
                b['translate'] = key_xy(k['hx'], k['hy'])
            sc = k.get('scale_' + bone)
            if sc:
                b['scale'] = key_xy(sc[0], sc[1])
            if b:
                bones[bone] = b
        a['pose/%02d' % (i + 1)] = O(bones=bones, duration=0.5)
    return a
