#!/usr/bin/env python3
"""Makes the story's scene assets from the story table.

Reads assets/tables/StoryLinesData.csv (who speaks on which line of which episode) and the stage
of each episode written below (place, music, cast, props, camera and the special steps of the
story), and writes assets/templates/Episodes/Episode_CC_EE.json, one per episode, plus the story
map assets/templates/CloverWorldMaps.json. Every line gets a pose and a facial for its speaker,
chosen by the mood of the English line; a line added to the table gets them too when this is run
again (and the game plays a line the asset does not know yet with no steps of its own).

    tools/story/make_episodes.py           # write the assets
    tools/story/make_episodes.py --check   # exit 1 when a written asset differs from the output
"""
import csv
import json
import os
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
TABLE = os.path.join(ROOT, "assets", "tables", "StoryLinesData.csv")
QUESTS = os.path.join(ROOT, "assets", "tables", "StoryQuestData.csv")
LINES_EN = os.path.join(ROOT, "assets", "locale", "en", "story.json")
OUT = os.path.join(ROOT, "assets", "templates")

# A figure on the stage: world units per unit of the rig (the game's Episode uses the same), and
# where the feet stand.
FIGURE = 0.0082
FLOOR = -4.75
# The stage picture: 1920 x 1080 reference pixels at 0.01 world units each fills the camera's view.
PIXEL = 0.01

ROLE_TYPES = {
    "player": "Player", "claud": "Claud", "jerome": "Jerome", "iris": "Iris", "ricardo": "Ricardo",
    "mumula": "Mumula", "mom": "Mom", "roleOfFather": "RoleOfFather", "roleOfMother": "RoleOfMother",
    "roleOfBrother": "RoleOfBrother",
}
TYPE_ROLES = {v: k for k, v in ROLE_TYPES.items()}

# Props: sprite, position (world units), size (reference pixels), and what they are.
PROPS = {
    "sketchbook": ("StorySprites/sketchbook", (0.0, -1.2), (520, 400)),
    "glowing_page": ("StorySprites/glowing_page", (0.0, 0.2), (640, 520)),
    "page_glow": ("StorySprites/glow", (0.0, 0.2), (900, 900)),
    "swirl": ("StorySprites/swirl", (0.0, 0.2), (900, 900)),
    "petals": ("StorySprites/petals", (0.0, 0.0), (1920, 1080)),
    "sweat": ("StorySprites/sweat", (0, 0), (120, 140)),
    "blush": ("StorySprites/blush", (0, 0), (200, 80)),
    "sparkles": ("StorySprites/sparkles", (0, 0), (300, 260)),
    "tears": ("StorySprites/tears", (0, 0), (160, 120)),
    "anger": ("StorySprites/anger", (0, 0), (130, 130)),
    "glow": ("StorySprites/glow", (0.0, 0.0), (900, 900)),
    "burst": ("StorySprites/burst", (0.0, 0.0), (600, 600)),
    "rainbow": ("StorySprites/colour_wave", (0.0, 0.0), (1920, 1080)),
    "mirror": ("StorySprites/mirror", (-2.1, -2.0), (170, 240)),
    "stone_grey": ("StorySprites/stone_grey", (0.0, -3.6), (220, 200)),
    "stone_shining": ("StorySprites/stone_shining", (0.0, -3.6), (420, 400)),
}

# Where an overlay sits on a figure standing at x: above the head, by the cheek...
OVERLAY = {"sweat": (0.75, 2.6), "blush": (0.0, 2.0), "sparkles": (0.0, 3.2), "tears": (0.0, 2.1), "anger": (0.7, 2.9)}

# The stage of every episode: place, music, cast from left to right, props, camera and the
# special steps of the story ("line" counts from 0: line 0 is the episode's first line).
EPISODES = {
    (1, 0): dict(bg="bg_201", music=None, cast=["player"], kind="prologue",
                 props={"effect1": "page_glow", "effect2": "swirl", "object1": "sketchbook", "object2": "glowing_page"},
                 hidden=["player", "effect2", "object1", "object2"],
                 steps={0: [{"actor": "player", "show": True, "pose": 40, "facial": 2}, {"show": "object1"}, {"hide": "effect1"}, {"hide": "text"}],
                        1: [{"actor": "player", "hide": True}, {"hide": "object1"}, {"show": "object2"}, {"show": "effect1"}],
                        2: [{"spin": "effect2"}]}),
    (1, 1): dict(bg="bg_102", cast=["claud", "player"], kind="naming", nameAfter=5,
                 props={"effect1": "petals"},
                 start=[{"actor": "claud", "pose": 41, "facial": 3}, {"actor": "player", "pose": 31, "facial": 3},
                        {"fade": "effect1", "from": 1.0, "to": 0.0, "time": 1.0}, {"wait": 1.0}],
                 steps={1: [{"actor": "player", "flip": True, "move": [-1.85, 0], "time": 0.0, "pose": 42, "blend": 0, "facial": 4}, {"wait": "interval"},
                            {"actor": "claud", "pose": 41, "facial": 1}],
                        2: [{"actor": "claud", "pose": 1, "facial": 1}, {"wait": "interval"}, {"actor": "player", "move": [0, 0.8], "time": 0.2, "pose": 26, "facial": 5}],
                        3: [{"actor": "claud", "pose": 20, "facial": 1}, {"wait": "interval"}, {"actor": "player", "pose": 1, "facial": 5}],
                        4: [{"actor": "claud", "pose": 43, "facial": 5}],
                        5: [], 6: [],
                        7: [{"actor": "claud", "pose": 40, "facial": 7}, {"wait": "interval"}, {"actor": "player", "pose": 44, "facial": 6}],
                        8: [{"actor": "player", "pose": 44, "facial": 7}],
                        9: [{"actor": "claud", "pose": 45, "facial": 5}], 10: []}),
    (1, 2): dict(bg="bg_104", cast=["claud", "player", "jerome"], props={"claudExpression1": ("sweat", "claud")}, hidden=["claudExpression1"]),
    (1, 3): dict(bg="bg_104", cast=["claud", "player", "jerome"],
                 props={"playerExpression1": ("sweat", "player"), "playerExpression2": ("blush", "player"), "playerExpression3": ("sparkles", "player"),
                        "jeromeExpression1": ("anger", "jerome")},
                 hidden=["playerExpression1", "playerExpression2", "playerExpression3", "jeromeExpression1"],
                 steps={1: [{"show": "playerExpression1"}, {"show": "playerExpression2"}],
                        2: [{"hide": "playerExpression1"}, {"hide": "playerExpression2"}],
                        4: [{"show": "jeromeExpression1"}],
                        5: [{"fly": "jeromeExpression1", "to": [-5.5, -0.9], "time": 0.8, "shrink": 0.2}],
                        9: [{"show": "playerExpression3"}]}),
    (1, 4): dict(bg="bg_101", cast=["claud", "player", "jerome"], camera=[-0.9, 0.6, -8.0]),
    (1, 5): dict(bg="bg_204", cast=["claud", "player", "jerome"]),
    (1, 6): dict(bg="bg_204", cast=["claud", "player", "jerome", "mom"], start_x={"claud": -7.5, "mom": 9.5},
                 steps={3: [{"actor": "claud", "moveTo": [-2.9, FLOOR], "time": 1.5, "linear": True, "await": True}],
                        4: [{"music": "MomTheme"}, {"actor": "mom", "moveTo": [5.5, FLOOR], "time": 0.5, "linear": True, "await": True}],
                        8: [{"actor": "jerome", "flip": True}, {"actor": "jerome", "moveTo": [-5.8, FLOOR], "time": 0.5, "linear": True, "await": True}]}),
    (1, 7): dict(bg="bg_204", music="MomTheme", cast=["claud", "jerome", "mom", "player"],
                 props={"jeromeExpression1": ("sweat", "jerome"), "momExpression1": ("tears", "mom")},
                 hidden=["jeromeExpression1", "momExpression1"], model=True),
    (1, 8): dict(bg="bg_104", music="MomTheme", cast=["claud", "player", "mom", "jerome"],
                 props={"effect1": "glow", "effect2": "burst", "effect3": "rainbow"}, hidden=["effect1", "effect2", "effect3"],
                 steps={4: [{"fade": "effect1", "from": 1.0, "to": 0.0, "time": 0.3, "yoyo": True}, {"grow": "effect1", "from": 1.0, "to": 0.6, "time": 0.3, "yoyo": True}],
                        5: [{"stop": "effect1"}, {"hide": "effect1"}, {"grow": "effect2", "from": 0.0, "to": 1.0, "time": 0.3}],
                        6: [{"grow": "effect2", "to": 5.0, "time": 0.5}, {"fade": "effect3", "from": 0.0, "to": 1.0, "time": 1.0}, {"wait": 1.0}],
                        7: [{"music": "Episode_01"}, {"actor": "claud", "move": [4.4, 0], "time": 0.0, "flip": True}, {"actor": "mom", "costume": 31000807},
                            {"actor": "player", "move": [-4.0, 0], "time": 0.0, "flip": True}, {"wait": 0.1}, {"hide": "effect2"}, {"hide": "effect3"}]}),
    (1, 9): dict(bg="bg_101", cast=["claud", "player", "jerome"]),
    (2, 1): dict(bg="bg_107", cast=["claud", "player"]),
    (2, 2): dict(bg="bg_107", cast=["claud", "player", "ricardo"]),
    (2, 3): dict(bg="bg_207", cast=["claud", "player", "ricardo"]),
    (2, 4): dict(bg="bg_201", cast=["claud", "player"]),
    (2, 5): dict(bg="bg_207", cast=["claud", "player", "iris", "ricardo"], start_x={"ricardo": 9.5}, x={"iris": -5.6},
                 props={"magicObject": "mirror"}, hidden=["iris", "magicObject"],
                 steps={0: [{"actor": "ricardo", "moveTo": [-4.8, -4.75], "time": 0.5, "linear": True, "await": True}],
                        1: [{"actor": "ricardo", "moveTo": [-6.7, -5.0], "time": 0.5, "linear": True, "await": True}],
                        5: [{"show": "magicObject"}, {"place": "magicObject", "at": [-2.1, -2.0], "scale": 2.0}, {"background": "bg_106"},
                            {"actor": "claud", "place": [5.7, -4.0], "scale": 1.0}, {"actor": "player", "place": [3.0, -4.0], "scale": 1.0},
                            {"actor": "iris", "show": True, "flip": True}, {"actor": "ricardo", "place": [-1.9, -0.9], "scale": 0.5}]}),
    (2, 6): dict(bg="bg_106", cast=["ricardo", "iris"], scale={"ricardo": 0.5}, y={"ricardo": -2.4}),
    (2, 7): dict(bg="bg_106", cast=["ricardo", "iris"], scale={"ricardo": 0.5}, y={"ricardo": -2.4}, camera=[0.0, 0.4, -6.7]),
    (2, 8): dict(bg="bg_106", cast=["claud", "player", "ricardo", "iris"], scale={"ricardo": 0.5}, y={"ricardo": -2.4}),
    (2, 9): dict(bg="bg_106", cast=["claud", "player", "ricardo", "iris"], scale={"ricardo": 0.5}, y={"ricardo": -2.4},
                 props={"effect1": "burst", "effect2": "rainbow"}, hidden=["effect1", "effect2"],
                 steps={0: [{"actor": "claud", "move": [1.9, 0], "time": 1.0}],
                        1: [{"actor": "player", "move": [-4.8, 0], "time": 1.0}],
                        2: [{"actor": "iris", "move": [4.3, 0], "time": 1.0}],
                        3: [{"actor": "ricardo", "move": [-3.1, 0], "time": 1.0}],
                        5: [{"grow": "effect1", "from": 0.0, "to": 5.0, "time": 0.5}, {"fade": "effect2", "from": 0.0, "to": 1.0, "time": 1.0}, {"wait": 1.0}],
                        6: [{"hide": "effect1"}, {"hide": "effect2"}],
                        8: [{"actor": "ricardo", "move": [0.5, -1.2], "time": 0.5, "scale": 1.0}]}),
    (2, 10): dict(bg="bg_103", cast=["claud", "player", "ricardo", "iris"]),
    (3, 1): dict(bg="bg_104", cast=["claud", "player", "jerome"], unequip={"jerome": "HandObject"}),
    (3, 2): dict(bg="bg_108", cast=["claud", "player", "jerome"], unequip={"jerome": "HandObject"}),
    (3, 3): dict(bg="bg_105", cast=["claud", "player"]),
    (3, 4): dict(bg="bg_108", cast=["roleOfFather", "roleOfMother", "claud", "player"], costume={"claud": 31000102},
                 start_x={"roleOfFather": -10.5, "roleOfMother": -10.5},
                 steps={2: [{"actor": "roleOfFather", "moveTo": [-6.6, -4.1], "time": 1.0, "await": True}, {"actor": "roleOfFather", "flip": True}],
                        4: [{"actor": "roleOfMother", "moveTo": [-3.4, -3.8], "time": 0.5, "await": True}, {"actor": "player", "flip": True}]}),
    (3, 5): dict(bg="bg_108", cast=["claud", "player"]),
    (3, 6): dict(bg="bg_207", cast=["claud", "player", "roleOfFather", "roleOfMother", "roleOfBrother", "mumula"], camera=[1.0, -0.5, -6.5],
                 x={"claud": -1.6, "player": 1.6, "roleOfFather": -3.0, "roleOfMother": 0.2, "roleOfBrother": 2.8, "mumula": 5.0},
                 hidden=["mumula", "roleOfFather", "roleOfMother", "roleOfBrother"],
                 steps={2: [{"actor": "claud", "hide": True}, {"actor": "player", "hide": True}, {"actor": "mumula", "show": True},
                            {"actor": "roleOfFather", "show": True}, {"actor": "roleOfMother", "show": True}, {"actor": "roleOfBrother", "show": True}]}),
    (3, 7): dict(bg="bg_207", cast=["roleOfFather", "roleOfMother", "roleOfBrother", "claud", "player", "mumula"]),
    (3, 8): dict(bg="bg_205", cast=["roleOfFather", "roleOfMother", "roleOfBrother", "claud", "player", "mumula"]),
    # Jerome comes on stage for his goodbye at the end of the festival (line 30916).
    (3, 9): dict(bg="bg_105", cast=["claud", "player", "mumula", "jerome"], camera=[1.0, -0.5, -7.5],
                 hidden=["jerome"], steps={15: [{"actor": "jerome", "show": True}]}),
    (3, 10): dict(bg="bg_207", cast=["roleOfFather", "roleOfMother", "roleOfBrother", "claud", "player", "mumula"], costume={"claud": 31000102},
                  camera=[0.0, 0.0, -11.0], props={"stone_01": "stone_grey", "stone_02": "stone_shining"}, hidden=["stone_02"],
                  steps={3: [{"hide": "stone_01"}, {"show": "stone_02"}],
                         6: [{"camera": [-3.6, 0.65, -7.5]}]}),
}

# The written steps of the model episode (1-7).
MODEL = {
    0: [{"actor": "claud", "flip": True, "pose": 33, "facial": 7}, {"actor": "jerome", "flip": True, "pose": 53, "facial": 8},
        {"actor": "mom", "pose": 48, "facial": 1}, {"actor": "player", "pose": 8, "facial": 2}],
    1: [{"actor": "jerome", "pose": 26, "facial": 8}],
    2: [{"actor": "jerome", "pose": 26, "facial": 13}],
    3: [{"actor": "player", "pose": 23, "facial": 20}],
    4: [],
    5: [{"actor": "mom", "pose": 53, "facial": 1}],
    6: [{"blink": "jeromeExpression1", "count": 2}, {"actor": "jerome", "pose": 14, "facial": 13}],
    7: [], 8: [],
    9: [{"actor": "claud", "pose": 33, "facial": 15}, {"wait": "interval"}, {"actor": "jerome", "pose": 33, "facial": 13}],
    10: [],
    11: [{"actor": "mom", "pose": 40, "facial": 2}, {"wait": "interval"}, {"show": "momExpression1"}],
    12: [{"hide": "momExpression1"}, {"actor": "mom", "move": [-0.7, 0], "pose": 53, "facial": 2}],
    13: [{"blink": "jeromeExpression1", "count": 2}, {"actor": "jerome", "pose": 17, "facial": 13}],
}

# Poses and facials by mood: the speaker's, and the listeners' when the mood changes.
MOODS = [
    ("sad", ("sorry", "grey", "gray", "miss", "cry", "tear", "alone", "lonely", "fad", "lost", "afraid", "goodbye", "sad"), [14, 17, 48], [13, 15, 16]),
    ("surprised", ("?!", "what", "wait", "really", "huh", "oh!", "wow"), [23, 42, 26], [4, 8, 9]),
    ("happy", ("!", "thank", "love", "wonderful", "beautiful", "yes", "hooray", "haha", "glad", "great"), [40, 41, 45, 44, 20], [2, 5, 7, 6]),
    ("calm", ("",), [33, 1, 43, 53, 8, 31], [1, 3, 10, 11]),
]


# The poses of a figure that listens.
IDLE_POSES = [1, 8, 33, 53]


def mood_of(text):
    t = text.lower()
    for name, words, poses, facials in MOODS:
        if any(w in t for w in words):
            return name, poses, facials
    return MOODS[-1][0], MOODS[-1][2], MOODS[-1][3]


def read_lines():
    rows = {}
    with open(TABLE, newline="", encoding="utf-8") as f:
        for r in csv.reader(f):
            if not r or not r[0].strip().isdigit():
                continue
            rows[int(r[0])] = {"chapter": int(r[1]), "episode": int(r[2]), "index": int(r[3]), "actor": r[5], "key": r[7]}
    return rows


def episode_lines(rows, chapter, episode):
    base = chapter * 10000 + episode * 100
    out = []
    n = 1
    while base + n in rows:
        out.append(rows[base + n])
        n += 1
    return base, out


def stage_x(cast, setting):
    """Evenly over the stage, left to right, a little closer together for a crowd."""
    n = len(cast)
    width = {1: 0, 2: 5.2, 3: 9.0, 4: 11.6, 5: 13.0, 6: 14.0}.get(n, 14.0)
    xs = {}
    for i, role in enumerate(cast):
        xs[role] = 0.0 if n == 1 else round(-width / 2 + width * i / (n - 1), 2)
    xs.update(setting.get("x", {}))
    return xs


def make_actor(role, x, y, scale, face_right):
    s = round(FIGURE * scale, 6)
    return {"name": role, "position": [x, y], "scale": [s if face_right else -s, s],
            "components": [{"type": "Actor", "actorType": ROLE_TYPES[role]}]}


def make_prop(name, what, where):
    sprite, pos, size = PROPS[what]
    return {"name": name, "position": [round(where[0], 2), round(where[1], 2)], "scale": [PIXEL, PIXEL],
            "children": [{"name": "image", "rect": {"anchor": [0.5, 0.5], "pos": [0, 0], "size": list(size)},
                          "components": [{"type": "Image", "sprite": sprite, "raycastTarget": False, "preserveAspect": True}]}]}


def free_steps(lines, en, cast, prev=None):
    """Poses and facials for the lines the story does not write out: the speaker acts the mood of
    the line; when nobody on stage speaks, everybody listens."""
    steps = {}
    turn = {}
    for k, row in enumerate(lines):
        role = TYPE_ROLES.get(row["actor"])
        text = en.get(row["key"], "")
        _, poses, facials = mood_of(text)
        if role in cast:
            i = turn.get(role, 0)
            turn[role] = i + 1
            step = {"actor": role, "pose": poses[(i + k) % len(poses)], "facial": facials[(i + k) % len(facials)]}
            steps[k] = [step]
        else:
            steps[k] = []
    return steps


def build_episode(chapter, episode, setting, rows, en):
    base, lines = episode_lines(rows, chapter, episode)
    cast = setting["cast"]
    xs = stage_x(cast, setting)
    children = [{"name": "background", "position": [0, 0], "scale": [PIXEL * 1.2, PIXEL * 1.2],
                 "children": [{"name": "image", "rect": {"anchor": [0.5, 0.5], "pos": [0, 0], "size": [1920, 1080]},
                               "components": [{"type": "Image", "sprite": "BackgroundImages/" + setting["bg"], "raycastTarget": False}]}]}]
    # Figures on the left half look to the right, those on the right to the left.
    for role in cast:
        x = setting.get("start_x", {}).get(role, xs[role])
        y = setting.get("y", {}).get(role, FLOOR)
        children.append(make_actor(role, x, y, setting.get("scale", {}).get(role, 1.0), xs[role] <= 0 if len(cast) > 1 else True))
    for name, what in setting.get("props", {}).items():
        if isinstance(what, tuple):
            kind, on = what
            ox, oy = OVERLAY[kind]
            scale = setting.get("scale", {}).get(on, 1.0)
            children.append(make_prop(name, kind, (xs[on] + ox * scale, setting.get("y", {}).get(on, FLOOR) + 4.75 + oy * scale)))
        else:
            children.append(make_prop(name, what, PROPS[what][1]))
    if setting.get("kind") == "prologue":
        children.append({"name": "text", "position": [0, -3.2], "scale": [PIXEL, PIXEL], "children": [
            {"name": "touch", "rect": {"anchor": [0.5, 0.5], "pos": [0, 0], "size": [1100, 150]},
             "components": [{"type": "Image", "sprite": "UISprites/btn_pill_lilac", "sliced": True, "fill": True, "raycastTarget": True}, {"type": "UIButton"}],
             "children": [{"name": "label", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [40, 16], "offsetMax": [-40, -16]},
                           "components": [{"type": "Text", "size": 54, "color": "#ffffff", "bold": True, "align": "center", "key": "Story/PrologueTouch",
                                           "bestFit": True, "minSize": 24, "shadow": True}]}]}]})
    steps = free_steps(lines, en, cast)
    if setting.get("model"):
        steps = {k: list(v) for k, v in MODEL.items()}
    for k, extra in setting.get("steps", {}).items():
        if setting.get("kind") in ("prologue", "naming"):
            steps[k] = list(extra)
        else:
            steps.setdefault(k, [])
            steps[k] = list(extra) + steps[k]
    # Everybody on the stage takes a pose and a face as the first line starts (a figure has no
    # face before its first facial), unless the line's own steps give one.
    if setting.get("kind") != "prologue":
        first = steps.setdefault(0, [])
        faced = {st.get("actor") for st in first if "facial" in st}
        if setting.get("kind") == "naming":
            faced |= {st.get("actor") for st in setting.get("start", []) if "facial" in st}
        idle = [{"actor": role, "pose": IDLE_POSES[i % len(IDLE_POSES)], "facial": 1} for i, role in enumerate(cast) if role not in faced]
        steps[0] = idle + first
    start = list(setting.get("start", []))
    for role, costume in setting.get("costume", {}).items():
        start.insert(0, {"actor": role, "costume": costume})
    for role, sub in setting.get("unequip", {}).items():
        start.insert(0, {"actor": role, "unequip": sub})
    script = {"episodeIndex": base, "lastCutIndex": len(lines)}
    if setting.get("kind"):
        script["kind"] = setting["kind"]
    if setting.get("nameAfter"):
        script["nameAfter"] = setting["nameAfter"]
    if setting.get("music"):
        script["music"] = setting["music"]
    if setting.get("camera"):
        script["camera"] = setting["camera"]
    if setting.get("hidden"):
        script["hidden"] = setting["hidden"]
    if start:
        script["start"] = start
    script["lines"] = {str(k): steps[k] for k in sorted(steps) if k < len(lines) and steps[k]}
    name = "Episode_%02d_%02d" % (chapter, episode)
    return name, {"name": name, "position": [0, 0], "components": [{"type": "Episode", "script": script}], "children": children}


def build_map(quests):
    """The story map: three chapter pictures side by side, a button on a winding road for every
    episode, and the pawn."""
    cell = 330
    left = 260
    buttons = []
    spots = []
    for i, q in enumerate(quests):
        x = left + i * cell
        y = [-140, 20, 130, 30, -120, -210][i % 6]
        spots.append((x, y))
        buttons.append({"name": "episode%d" % q, "rect": {"anchor": [0, 0.5], "pos": [x, y], "size": [190, 190]},
                        "components": [{"type": "Image", "sprite": "UISprites/btn_stage_locked"}, {"type": "UIButton"},
                                       {"type": "EpisodeButton", "episodeId": q}],
                        "children": [
                            {"name": "glow", "rect": {"anchor": [0.5, 0.5], "pos": [0, 0], "size": [300, 300]}, "active": False,
                             "components": [{"type": "Image", "sprite": "StorySprites/glow", "raycastTarget": False, "color": "#fff6b0c0"}]},
                            {"name": "plate", "rect": {"anchor": [0.5, 0], "pos": [0, -30], "size": [150, 64]},
                             "components": [{"type": "Image", "sprite": "UISprites/panel_header", "sliced": True, "raycastTarget": False}],
                             "children": [{"name": "episodeNumber", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [10, 6], "offsetMax": [-10, -4]},
                                           "components": [{"type": "Text", "size": 40, "color": "#ffffff", "bold": True, "align": "center", "shadow": True, "text": ""}]}]}]})
    width = left * 2 + cell * (len(quests) - 1)
    chapters = []
    ch_w = width / 3.0
    for c, sprite in enumerate(["StorySprites/map_chapter1", "StorySprites/map_chapter2", "StorySprites/map_chapter3"]):
        chapters.append({"name": "chapter%d" % (c + 1), "rect": {"anchorMin": [c / 3.0, 0], "anchorMax": [(c + 1) / 3.0, 1], "offsetMin": [0, 0], "offsetMax": [0, 0]},
                         "components": [{"type": "Image", "sprite": sprite, "raycastTarget": False, "fill": True}]})
    # The road: stepping stones from each button to the next.
    stones = []
    for i in range(len(quests) - 1):
        (x0, y0), (x1, y1) = spots[i], spots[i + 1]
        for t in (0.3, 0.5, 0.7):
            stones.append({"name": "step%d_%d" % (quests[i], int(t * 10)), "rect": {"anchor": [0, 0.5], "pos": [round(x0 + (x1 - x0) * t), round(y0 + (y1 - y0) * t)], "size": [34, 26]},
                           "components": [{"type": "Image", "sprite": "StorySprites/road_stone", "raycastTarget": False}]})
    road = {"name": "road", "rect": {"stretch": True}, "children": stones}
    pawn = {"name": "CharacterPawn", "rect": {"anchor": [0, 0.5], "pos": [left, 0], "size": [150, 190], "pivot": [0.5, 0.0]},
            "children": [{"name": "pawnImage", "rect": {"anchor": [0.5, 0], "pos": [0, 80], "size": [150, 190], "pivot": [0.5, 0]},
                          "components": [{"type": "Image", "sprite": "StorySprites/pawn", "raycastTarget": False, "preserveAspect": True}]}]}
    content = {"name": "content", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 0.5], "offsetMin": [0, 0], "offsetMax": [width, 0]},
               "children": chapters + [road] + buttons + [pawn]}
    return {"name": "CloverWorldMaps", "rect": {"stretch": True}, "children": [
        {"name": "scrollView", "rect": {"stretch": True}, "components": [{"type": "Image", "fill": True, "color": "#00000000", "raycastTarget": True},
                                                                         {"type": "RectMask"}, {"type": "ScrollRect", "horizontal": True, "vertical": False}],
         "children": [content]}]}


def render(node):
    return json.dumps(node, indent=1, ensure_ascii=False) + "\n"


def outputs():
    rows = read_lines()
    with open(LINES_EN, encoding="utf-8") as f:
        en = json.load(f)
    files = {}
    for (chapter, episode), setting in sorted(EPISODES.items()):
        name, node = build_episode(chapter, episode, setting, rows, en)
        files[os.path.join("Episodes", name + ".json")] = render(node)
    quests = []
    with open(QUESTS, newline="", encoding="utf-8") as f:
        for r in csv.reader(f):
            if r and r[0].strip().isdigit():
                quests.append(int(r[0]))
    files["CloverWorldMaps.json"] = render(build_map(quests))
    return files


def main():
    check = "--check" in sys.argv[1:]
    stale = []
    for rel, text in outputs().items():
        path = os.path.join(OUT, rel)
        old = open(path, encoding="utf-8").read() if os.path.exists(path) else None
        if old == text:
            continue
        if check:
            stale.append(rel)
        else:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
    if stale:
        print("make_episodes: out of date (run tools/story/make_episodes.py): " + ", ".join(stale))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
