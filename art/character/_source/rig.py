import json, os, sys
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from collections import OrderedDict as O

bones = [
    O(name='root'),
    O(name='hips', parent='root', x=0, y=450, length=40),
    O(name='torso', parent='hips', x=0, y=20, rotation=0, length=200),
    O(name='head_scale', parent='torso', x=0, y=225),
    O(name='head', parent='head_scale', x=0, y=0, length=200),
    O(name='eye', parent='head', x=0, y=95),
    O(name='upper_arm_l', parent='torso', x=66, y=200, length=110),
    O(name='lower_arm_l', parent='upper_arm_l', x=26, y=-110, length=105),
    O(name='hand_l', parent='lower_arm_l', x=20, y=-105, length=50),
    O(name='upper_arm_r', parent='torso', x=-66, y=200, length=110),
    O(name='lower_arm_r', parent='upper_arm_r', x=-26, y=-110, length=105),
    O(name='hand_r', parent='lower_arm_r', x=-20, y=-105, length=50),
    # The held item's grip, in the right palm: its keys turn it back by the arm's turn (anims.py),
    # so a parasol or staff stays upright whichever way the arm is raised.
    O(name='hand_object', parent='hand_r', x=-4, y=-25),
    # Thigh, shin (from the knee) and foot: the leg slots bend at the knee towards the shin bone.
    O(name='leg_l', parent='hips', x=30, y=-20, length=180),
    O(name='shin_l', parent='leg_l', x=0, y=-180, length=210),
    O(name='foot_l', parent='shin_l', x=0, y=-210, length=40),
    O(name='leg_r', parent='hips', x=-30, y=-20, length=180),
    O(name='shin_r', parent='leg_r', x=0, y=-180, length=210),
    O(name='foot_r', parent='shin_r', x=0, y=-210, length=40),
    # The skirts' hem: its keys lean and widen it with the legs (anims.py), so a long hem covers
    # the foot that steps out. The skirt slots hang from the hips and bend towards this bone down
    # to the knees (SKIRT_BLEND), so a waistband stays on the waist however far the legs spread.
    O(name='skirt', parent='hips', x=0, y=0),
]

def S(name, bone, att=None, blend=None):
    s = O(name=name, bone=bone)
    if att:
        s['attachment'] = att
    if blend:
        s['blend'] = blend
    return s

# From the waistband (y 490) the skirts follow the hem bone more and more, fully from the knees (y 200).
SKIRT_BLEND = O(bone='skirt', **{'from': 490, 'to': 200})
# Legs, socks and trouser legs bend at the knee (y 250), sleeves at the elbow (y 560), over a short
# stretch, so one drawing of a limb serves every bend.
def KNEE(side): return O(bone='shin_' + side, **{'from': 280, 'to': 220})
def ELBOW(side): return O(bone='lower_arm_' + side, **{'from': 590, 'to': 530})

def face_deco_slots():
    try:
        return [l.strip() for l in open(os.path.join(HERE, 'deco_slots.txt')) if l.strip()]
    except FileNotFoundError:
        return []

slots = [
    S('wing', 'torso'), S('cloak', 'torso'), S('tail', 'hips'), S('hair_back', 'head'),
    S('leg_l', 'leg_l', 'body_leg_l', KNEE('l')), S('leg_r', 'leg_r', 'body_leg_r', KNEE('r')),
    S('foot_l', 'foot_l', 'body_foot_l'), S('foot_r', 'foot_r', 'body_foot_r'),
    S('leg_l_sock', 'leg_l', blend=KNEE('l')), S('leg_r_sock', 'leg_r', blend=KNEE('r')),
    S('leg_l_pants', 'leg_l', blend=KNEE('l')), S('leg_r_pants', 'leg_r', blend=KNEE('r')),
    S('leg_l_shoe', 'foot_l'), S('leg_r_shoe', 'foot_r'),
    S('hip', 'hips', 'body_hip'), S('body', 'torso', 'body_torso'),
    S('body_pants', 'hips'), S('body_top', 'torso'), S('skirt', 'hips', blend=SKIRT_BLEND),
    S('body_onepiece', 'torso'), S('onepiece_skirt', 'hips', blend=SKIRT_BLEND),
    # A necklace lies over an outer's collar.
    S('body_outer', 'torso'), S('neck', 'torso'), S('acce_bag', 'torso'),
]
for side in ('l', 'r'):
    u = 'upper_arm_' + side
    slots += [S('arm_' + side, u, 'body_arm_' + side, ELBOW(side)), S('hand_' + side, 'hand_' + side, 'body_hand_' + side),
              S('arm_%s_top' % side, u, blend=ELBOW(side)), S('arm_%s_onepiece' % side, u, blend=ELBOW(side)),
              S('arm_%s_outer' % side, u, blend=ELBOW(side)), S('arm_%s_glove' % side, 'hand_' + side)]
# A cloak's collar, clasp and the fall over the shoulders, in front of body and arms.
slots += [S('cloak_front', 'torso')]
slots += [S('acce_etc', 'torso'), S('head', 'head', 'body_head'), S('skin', 'head'), S('deco', 'head')]
slots += [S(n, 'head') for n in face_deco_slots()]
slots += [S('mouth', 'head'), S('mustache', 'head'), S('eye', 'eye'), S('expression', 'head'),
          S('animal_ears', 'head'), S('horn', 'head'),
          # The brows show through the fringe, but a mask covers them; earrings hang over the hair.
          S('hair_front', 'head'), S('acce_earring', 'head'), S('brow', 'head'), S('acce_mask', 'head'), S('acce_glasses', 'head'), S('acce_ear_object', 'head'), S('acce_hair_deco', 'head'),
          S('acce_head_ring', 'head'), S('hat', 'head'), S('hand_object', 'hand_object')]

# The bare body and the first character's outfit go on pages of their own, so the main menu's
# figure needs one page at start.
PACK_FIRST = ['body_*', 'eye_001', 'brow_001', 'mouth_001', 'hair_front_001', 'hair_back_001', 'top_002', 'skirt_001',
              'sock_001', 'shoe_002']
PACK_FIRST_NOTE = ("The bare body and the first character's outfit (the player's default costumes and face) on pages of "
                   "their own: the main menu's figure then needs one page.")

import anims
doc = O()
doc['name'] = 'character'
doc['_bake'] = O(scale=1.0, sd=True, packFirst=PACK_FIRST, packFirstNote=PACK_FIRST_NOTE, note='Attachment drawings use the viewBox -500 -960 1000 1000: rig pixels, y down, feet on y=0.')
doc['bones'] = bones
doc['slots'] = slots
doc['animations'] = anims.animations()
# python3 rig.py [OUT]: writes ../rig.json, or OUT (the check that rig.json is what this writes).
with open(sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, '..', 'rig.json'), 'w') as f:
    f.write(json.dumps(doc, indent=1) + '\n')
print(len(slots), 'slots')
