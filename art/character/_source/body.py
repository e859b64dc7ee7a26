from common import *
from geo import *

SKIN_FILL = '#f4f4f4'
SKIN_SHADE = '#e0e0e0'
SKIN_LINE = '#9c9c9c'
SKIN_DEEP = '#d0d0d0'

_cel = [0]
def skinpath(d, fill=SKIN_FILL, stroke=SKIN_LINE, sw=SW, cel=True):
    sw = outline_for(d)  # the same outline rule as the parts
    if not cel:
        return path(d, fill, stroke, sw)
    # The same soft rim of shade as the clothes: light from the top left.
    _cel[0] += 1
    cid = f'skin{_cel[0]}'
    return (f'<clipPath id="{cid}"><path d="{d}"/></clipPath>' + path(d, '#e6e6e6') +
            f'<g clip-path="url(#{cid})">' + path(d, fill, extra=' transform="translate(-8 -6)"') + '</g>' + path(d, 'none', stroke, sw))

# Head: a soft, round face with small ears. Head bone sits at the neck (0,-695).
face = 'M 0 -906 C 62 -906 102 -866 103 -804 C 104 -754 80 -712 0 -706 C -80 -712 -104 -754 -103 -804 C -102 -866 -62 -906 0 -906 Z'
ear_l = 'M 94 -814 C 110 -824 124 -808 119 -788 C 116 -772 104 -764 94 -770 Z'
ear_in = 'M 98 -804 C 108 -806 112 -796 109 -787 C 106 -780 101 -778 98 -780 Z'
head = [
    skinpath(ear_l), skinpath(mirror_path(ear_l)),
    path(ear_in, SKIN_SHADE), path(mirror_path(ear_in), SKIN_SHADE),
    skinpath(face),
    path('M -5 -757 C -2 -753 2 -753 5 -757', 'none', '#c0c0c0', 3),
]
write('character', 'head', 'body_head', '\n'.join(head))

# Torso with the neck; the chin shadow lies on the neck.
torso = ('M -17 -742 L -17 -696 C -30 -690 -54 -686 -64 -678 C -76 -668 -78 -654 -74 -636 '
         'C -66 -600 -54 -566 -52 -532 C -51 -506 -56 -482 -60 -458 L 60 -458 '
         'C 56 -482 51 -506 52 -532 C 54 -566 66 -600 74 -636 C 78 -654 76 -668 64 -678 '
         'C 54 -686 30 -690 17 -696 L 17 -742 Z')
torso_sides = ('M -17 -742 L -17 -696 C -30 -690 -54 -686 -64 -678 C -76 -668 -78 -654 -74 -636 '
         'C -66 -600 -54 -566 -52 -532 C -51 -506 -56 -482 -60 -458 M 60 -458 '
         'C 56 -482 51 -506 52 -532 C 54 -566 66 -600 74 -636 C 78 -654 76 -668 64 -678 '
         'C 54 -686 30 -690 17 -696 L 17 -742')
body = [
    skinpath(torso, stroke=None) if False else '', path(torso, '#e6e6e6'),
    '<clipPath id="torsoclip"><path d="' + torso + '"/></clipPath><g clip-path="url(#torsoclip)">' + path(torso, SKIN_FILL, extra=' transform="translate(-8 0)"') + '</g>',
    path(torso_sides, 'none', SKIN_LINE),
    path('M -17 -724 C -8 -714 8 -714 17 -724 L 17 -702 C 8 -696 -8 -696 -17 -702 Z', SKIN_SHADE),
    path('M -36 -672 C -24 -666 -12 -666 -5 -670', 'none', '#d4d4d4', 3),
    path('M 36 -672 C 24 -666 12 -666 5 -670', 'none', '#d4d4d4', 3),
    path('M -4 -556 C -2 -552 2 -552 4 -556', 'none', '#d0d0d0', 3),
]
write('character', 'body', 'body_torso', '\n'.join(body))

hip = ('M -54 -480 C -61 -462 -66 -440 -64 -422 C -44 -418 -16 -412 0 -402 '
       'C 16 -412 44 -418 64 -422 C 66 -440 61 -462 54 -480 Z')
brief = 'M -61 -460 C -32 -456 32 -456 61 -460 L 64 -426 C 44 -422 16 -416 0 -406 C -16 -416 -44 -422 -64 -426 Z'
write('character', 'hip', 'body_hip', '\n'.join([skinpath(hip), path(brief, SKIN_DEEP, SKIN_LINE, 3)]))

# Legs: thigh to ankle; the foot bone starts at the ankle (31,-40).
leg_l = ('M 0 -448 C 22 -452 50 -452 66 -442 C 68 -380 62 -300 55 -246 '
         'C 60 -200 56 -140 49 -96 C 47 -76 46 -58 46 -38 L 17 -38 '
         'C 17 -58 16 -76 15 -96 C 12 -150 8 -210 9 -252 C 4 -320 -2 -380 0 -448 Z')
knee = 'M 22 -252 C 28 -246 40 -246 46 -252'
write('character', 'leg_l', 'body_leg_l', '\n'.join([skinpath(leg_l), path(knee, 'none', '#d2d2d2', 3)]))
write('character', 'leg_r', 'body_leg_r', '\n'.join([skinpath(mirror_path(leg_l)), path(mirror_path(knee), 'none', '#d2d2d2', 3)]))

foot_l = 'M 15 -52 L 48 -52 C 56 -36 62 -20 60 -8 C 58 3 42 5 31 4 C 18 3 10 -2 10 -12 C 10 -24 12 -40 15 -52 Z'
write('character', 'foot_l', 'body_foot_l', skinpath(foot_l))
write('character', 'foot_r', 'body_foot_r', skinpath(mirror_path(foot_l)))

# Arms hang a little away from the body: shoulder (66,-670), wrist (112,-455).
arm_l = limb(ARM0, 18, ARM1, 13)
arm_r = limb(mx(ARM0), 18, mx(ARM1), 13)
elbow = along(ARM0, ARM1, 0.5)
def elbow_mark(e, s):
    return f'M {fmt(e[0]-5*s)} {fmt(e[1]+2)} C {fmt(e[0]-2*s)} {fmt(e[1]+5)} {fmt(e[0]+2*s)} {fmt(e[1]+5)} {fmt(e[0]+5*s)} {fmt(e[1]+2)}'

def arm_outline(p0, r0, p1, r1, outer_sign):
    """The arm's outline without the half of the shoulder cap that lies on the torso, so the bare
    shoulder joins the body without a seam."""
    d = unit(p0, p1)
    n = (d[1], -d[0])
    a0, b0 = add(p0, n, r0), add(p0, n, -r0)
    a1, b1 = add(p1, n, r1), add(p1, n, -r1)
    k = 1.33
    # shoulder cap from b0 round to a0; keep the half on the outer side
    c0, c1, c2, c3 = b0, add(b0, d, -r0 * k), add(a0, d, -r0 * k), a0
    if outer_sign < 0:
        c0, c1, c2, c3 = c3, c2, c1, c0
    m01, m12, m23 = lerp(c0, c1, 0.5), lerp(c1, c2, 0.5), lerp(c2, c3, 0.5)
    m012, m123 = lerp(m01, m12, 0.5), lerp(m12, m23, 0.5)
    mid = lerp(m012, m123, 0.5)
    # outer half: mid -> m123 -> m23 -> c3
    outer_end = c3
    if outer_sign > 0:   # outer side is a0: go mid -> a0 -> a1 -> hand cap -> b1 -> b0
        return (f'M {pt(mid)} C {pt(m123)} {pt(m23)} {pt(a0)} L {pt(a1)} '
                f'C {pt(add(a1, d, r1 * k))} {pt(add(b1, d, r1 * k))} {pt(b1)} L {pt(b0)}')
    return (f'M {pt(mid)} C {pt(m123)} {pt(m23)} {pt(b0)} L {pt(b1)} '
            f'C {pt(add(b1, d, r1 * k))} {pt(add(a1, d, r1 * k))} {pt(a1)} L {pt(a0)}')

def bare_arm(d, outline, mark):
    _cel[0] += 1
    cid = f'skin{_cel[0]}'
    return '\n'.join([path(d, '#e6e6e6'), f'<clipPath id="{cid}"><path d="{d}"/></clipPath><g clip-path="url(#{cid})">' +
                      path(d, SKIN_FILL, extra=' transform="translate(-8 -6)"') + '</g>',
                      path(outline, 'none', SKIN_LINE, SW), path(mark, 'none', '#d6d6d6', 3)])

write('character', 'arm_l', 'body_arm_l', bare_arm(arm_l, arm_outline(ARM0, 18, ARM1, 13, 1), elbow_mark(elbow, 1)))
write('character', 'arm_r', 'body_arm_r', bare_arm(arm_r, arm_outline(mx(ARM0), 18, mx(ARM1), 13, -1), elbow_mark(mx(elbow), -1)))

# Hands: soft mittens, the thumb a small bump towards the body.
from geo import smooth
HAND_PTS = [(99, -468), (124, -470), (134, -450), (137, -422), (130, -399), (115, -390), (102, -397), (98, -410),
            (91, -417), (88, -431), (93, -442), (98, -452)]
hand_l = smooth(HAND_PTS)
crease = 'M 99 -412 C 102 -420 104 -428 103 -436'
knuckle = 'M 112 -402 C 116 -399 121 -399 124 -402'
write('character', 'hand_l', 'body_hand_l', '\n'.join([skinpath(hand_l), path(crease, 'none', '#c8c8c8', 3), path(knuckle, 'none', '#d4d4d4', 3)]))
write('character', 'hand_r', 'body_hand_r', '\n'.join([skinpath(mirror_path(hand_l)), path(mirror_path(crease), 'none', '#c8c8c8', 3), path(mirror_path(knuckle), 'none', '#d4d4d4', 3)]))
print('body done')
