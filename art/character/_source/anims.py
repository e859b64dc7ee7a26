from collections import OrderedDict as O
EASE = [0.42, 0, 0.58, 1]

def rot(*keys):
    out = []
    for k in keys:
        d = O(time=k[0], value=k[1])
        if len(k) > 2: d['curve'] = k[2]
        elif True: d['curve'] = EASE
        out.append(d)
    out[-1].pop('curve', None)
    return out

def xy(*keys):
    out = []
    for k in keys:
        d = O(time=k[0], x=k[1], y=k[2])
        d['curve'] = k[3] if len(k) > 3 else EASE
        out.append(d)
    out[-1].pop('curve', None)
    return out

def animations():
    a = O()
    # ani/01 idle: a gentle breath, head sways, arms float.
    T = 3.0
    a['ani/01'] = O(bones=O(
        torso=O(scale=xy((0, 1, 1), (T/2, 1.01, 1.012), (T, 1, 1))),
        hips=O(translate=xy((0, 0, 0), (T/2, 0, -2), (T, 0, 0))),
        head=O(rotate=rot((0, 0), (T/2, 1.5), (T, 0))),
        upper_arm_l=O(rotate=rot((0, 0), (T/2, 2), (T, 0))),
        upper_arm_r=O(rotate=rot((0, 0), (T/2, -2), (T, 0))),
    ), duration=T)
    # ani/07 alternative idle: looks around and stretches a little.
    T = 3.6
    a['ani/07'] = O(bones=O(
        head=O(rotate=rot((0, 0), (0.6, 5), (1.4, 5), (2.0, -4), (2.8, -4), (T, 0))),
        torso=O(rotate=rot((0, 0), (0.6, 1.5), (1.4, 1.5), (2.0, -1.5), (2.8, -1.5), (T, 0))),
        upper_arm_l=O(rotate=rot((0, 0), (1.0, 8), (2.4, 8), (T, 0))),
        upper_arm_r=O(rotate=rot((0, 0), (1.0, -8), (2.4, -8), (T, 0))),
        hand_l=O(rotate=rot((0, 0), (1.0, 10), (2.4, 10), (T, 0))),
        hand_r=O(rotate=rot((0, 0), (1.0, -10), (2.4, -10), (T, 0))),
        hips=O(translate=xy((0, 0, 0), (1.0, 0, 3), (2.4, 0, 3), (T, 0, 0))),
    ), duration=T)
    # ani/02 blink: the eye bone squashes shut for a moment, loops every 3.2 s.
    a['ani/02'] = O(bones=O(eye=O(scale=[
        O(time=0, x=1, y=1), O(time=2.6, x=1, y=1, curve=EASE), O(time=2.68, x=1, y=0.08, curve=EASE),
        O(time=2.76, x=1, y=0.08, curve=EASE), O(time=2.86, x=1, y=1), O(time=3.2, x=1, y=1)])), duration=3.2)
    # ani/03 equip reaction: a happy little hop.
    T = 0.9
    a['ani/03'] = O(bones=O(
        hips=O(translate=xy((0, 0, 0), (0.12, 0, -10), (0.32, 0, 24), (0.52, 0, 0), (0.64, 0, -5), (T, 0, 0))),
        torso=O(scale=xy((0, 1, 1), (0.12, 1.03, 0.97), (0.32, 0.98, 1.03), (0.52, 1, 1), (T, 1, 1))),
        upper_arm_l=O(rotate=rot((0, 0), (0.32, 22), (0.6, 4), (T, 0))),
        upper_arm_r=O(rotate=rot((0, 0), (0.32, -22), (0.6, -4), (T, 0))),
        head=O(rotate=rot((0, 0), (0.32, -3), (0.6, 2), (T, 0))),
    ), duration=T)
    # ani/04 equip reaction, second variant: a twirl-like sway with a hand wave.
    T = 1.1
    a['ani/04'] = O(bones=O(
        torso=O(rotate=rot((0, 0), (0.25, -4), (0.55, 4), (0.85, -1), (T, 0))),
        head=O(rotate=rot((0, 0), (0.25, 6), (0.55, -5), (0.85, 1), (T, 0))),
        upper_arm_r=O(rotate=rot((0, 0), (0.2, -40), (0.4, -48), (0.6, -36), (0.8, -44), (T, 0))),
        hand_r=O(rotate=rot((0, 0), (0.2, -10), (0.4, 10), (0.6, -10), (0.8, 8), (T, 0))),
        upper_arm_l=O(rotate=rot((0, 0), (0.4, 6), (T, 0))),
        hips=O(translate=xy((0, 0, 0), (0.25, 0, -4), (0.55, 0, 2), (T, 0, 0))),
    ), duration=T)
    # ani/05 quest cleared: both arms up, jump for joy.
    T = 1.6
    a['ani/05'] = O(bones=O(
        hips=O(translate=xy((0, 0, 0), (0.15, 0, -14), (0.4, 0, 36), (0.62, 0, 0), (0.75, 0, -8), (0.95, 0, 20), (1.15, 0, 0), (T, 0, 0))),
        upper_arm_l=O(rotate=rot((0, 0), (0.3, 140), (1.2, 140), (T, 0))),
        upper_arm_r=O(rotate=rot((0, 0), (0.3, -140), (1.2, -140), (T, 0))),
        hand_l=O(rotate=rot((0, 0), (0.3, 10), (1.2, 10), (T, 0))),
        hand_r=O(rotate=rot((0, 0), (0.3, -10), (1.2, -10), (T, 0))),
        head=O(rotate=rot((0, 0), (0.4, 3), (0.95, -3), (T, 0))),
        torso=O(scale=xy((0, 1, 1), (0.15, 1.03, 0.96), (0.4, 0.98, 1.03), (0.62, 1, 1), (T, 1, 1))),
    ), duration=T)
    # ani/06 quest failed: shoulders drop, head hangs, a small sigh.
    T = 1.8
    a['ani/06'] = O(bones=O(
        head=O(rotate=rot((0, 0), (0.5, -6), (1.4, -6), (T, 0)), translate=xy((0, 0, 0), (0.5, 0, -6), (1.4, 0, -6), (T, 0, 0))),
        torso=O(rotate=rot((0, 0), (0.5, 2), (1.4, 2), (T, 0)), scale=xy((0, 1, 1), (0.5, 1, 0.98), (1.4, 1, 0.98), (T, 1, 1))),
        upper_arm_l=O(rotate=rot((0, 0), (0.5, -5), (1.4, -5), (T, 0))),
        upper_arm_r=O(rotate=rot((0, 0), (0.5, 5), (1.4, 5), (T, 0))),
        hips=O(translate=xy((0, 0, 0), (0.5, 0, -4), (1.4, 0, -4), (T, 0, 0))),
    ), duration=T)
    import poses
    a.update(poses.poses())
    for anim in a.values():
        follow_arm_and_legs(anim['bones'])
    return a

def _value(keys, t):
    if not keys: return 0.0
    if t <= keys[0]['time']: return keys[0]['value']
    for k0, k1 in zip(keys, keys[1:]):
        if t <= k1['time']:
            u = (t - k0['time']) / (k1['time'] - k0['time'])
            return k0['value'] + (k1['value'] - k0['value']) * u
    return keys[-1]['value']

def _derived(bones, names, fn):
    tracks = [bones.get(n, {}).get('rotate', []) for n in names]
    times = sorted({k['time'] for keys in tracks for k in keys})
    eased = all('curve' in k for keys in tracks for k in keys[:-1])
    out = []
    for t in times:
        d = fn(*[_value(keys, t) for keys in tracks])
        d['time'] = t
        d.move_to_end('time', last=False)
        if eased: d['curve'] = EASE
        out.append(d)
    if out: out[-1].pop('curve', None)
    return out

def follow_arm_and_legs(bones):
    # The held item turns back by the right arm's turn, so it stays upright in the raised hand.
    keys = _derived(bones, ('hips', 'torso', 'upper_arm_r', 'lower_arm_r', 'hand_r'),
                    lambda hips, torso, arm, fore, hand: O(value=round(-(hips + torso + arm + fore + hand), 2) + 0.0))
    if any(k['value'] for k in keys):
        bones['hand_object'] = O(rotate=keys)
    # The skirts lean with the mean of the legs and widen with their spread, so a long hem still
    # covers a foot that steps out.
    lean = _derived(bones, ('leg_l', 'leg_r'), lambda l, r: O(value=round(SKIRT_LEAN * (l + r) / 2, 2) + 0.0))
    wide = _derived(bones, ('leg_l', 'leg_r'), lambda l, r: O(x=round(min(SKIRT_WIDEST, 1 + SKIRT_WIDEN * (abs(l) + abs(r))), 3), y=1))
    if any(k['value'] for k in lean):
        bones['skirt'] = O(rotate=lean)
    if any(k['x'] != 1 for k in wide):
        bones.setdefault('skirt', O())['scale'] = wide

SKIRT_LEAN = 1.0
SKIRT_WIDEN = 0.025
SKIRT_WIDEST = 2.2  # a skirt spread over crossed legs
