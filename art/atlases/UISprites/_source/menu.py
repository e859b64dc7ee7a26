"""The main menu's and the dressing room's pictures: the menu icons, the story button and its
cursor, the character cards and their buttons, the editor's slot marks and small tool icons."""
from lib import *
from kit import round_button, BUTTON_COLOURS

O = PLUM   # outline
W = 4      # outline width of the 120-pixel icons
HAIR = "#c98a6b"


def shine(x, y, r=4):
    return circle(x, y, r, WHITE, opacity=0.85)


# ---- main menu icons, 120 x 120 ----

def menuicon_character(d):
    # A girl's bust on a round name card.
    d.add(circle(60, 62, 50, d.lin([PINK_LIGHT, "#ffc0da"]), O, W),
          path("M24 104Q28 78 60 76Q92 78 96 104Z", d.lin([WHITE, PINK_LIGHT]), O, W),
          path("M30 62A30 32 0 0 1 90 62L90 80Q60 86 30 80Z", HAIR, O, W),
          circle(60, 56, 22, d.lin([SKIN, "#ffd2bd"]), O, W),
          ellipse(52, 58, 2.6, 3.6, O), ellipse(68, 58, 2.6, 3.6, O),
          ellipse(46, 65, 4, 2.4, "#ffa3bd", opacity=0.8), ellipse(74, 65, 4, 2.4, "#ffa3bd", opacity=0.8),
          path("M55 66Q60 70 65 66", None, O, 3),
          path("M36 56A24 26 0 0 1 84 56Q74 44 62 50Q52 40 36 56Z", d.lin(["#e9b497", HAIR]), O, W),
          path(heart_d(84, 30, 16), d.lin(["#ff8db6", PINK_DEEP]), O, 3), shine(40, 34))


def menuicon_background(d):
    # A framed landscape with a little house.
    d.add(rect(12, 18, 96, 84, 16, d.lin([MINT_LIGHT, MINT]), O, W),
          rect(22, 28, 76, 56, 8, d.lin(["#e6f5ff", SKY])),
          path("M22 72Q44 56 62 70T98 66V84H22Z", d.lin(["#bff3e2", MINT_DEEP])),
          rect(50, 50, 22, 20, 2, CREAM, O, 3), path("M46 52L61 38L76 52Z", CORAL, O, 3),
          circle(86, 40, 7, BUTTER, O, 3),
          rect(22, 28, 76, 56, 8, None, O, 3), shine(28, 26))


def menuicon_studio(d):
    # A camera with a star flash.
    d.add(rect(14, 38, 92, 62, 16, d.lin([LILAC_LIGHT, LILAC]), O, W),
          rect(36, 26, 30, 16, 6, LILAC_DEEP, O, W),
          circle(60, 70, 20, d.lin([WHITE, "#d9ccf5"]), O, W),
          circle(60, 70, 10, d.lin(["#8f7ad6", "#5e4aa8"])), circle(55, 65, 3.5, WHITE),
          rect(84, 46, 12, 8, 3, BUTTER, O, 2.5),
          path(star_d(96, 24, 14, 6), d.lin([BUTTER, GOLD]), O, 3), shine(24, 48))


def menuicon_boutique(d):
    # A dress on a hanger.
    d.add(path("M60 14A7 7 0 1 1 67 21Q60 24 60 30", None, O, W),
          path("M28 42L60 30L92 42", None, O, W),
          path("M46 42Q60 50 74 42L78 58Q70 64 72 70L96 104H24L48 70Q50 64 42 58Z", d.lin(["#ffc4dd", PINK_DEEP]), O, W),
          path("M44 70H76", None, WHITE, 4, 0.8),
          path(heart_d(60, 86, 12), WHITE, opacity=0.85), shine(52, 52, 3.5))


def menuicon_store(d):
    # A shop bag full of cookies.
    d.add(path("M42 40V32A18 18 0 0 1 78 32V40", None, O, W),
          path("M20 40H100L92 104H28Z", d.lin([MINT_LIGHT, MINT]), O, W),
          circle(60, 72, 20, d.lin([BUTTER, GOLD]), O, W),
          circle(53, 66, 3.2, "#8a5a2b"), circle(66, 70, 3.2, "#8a5a2b"), circle(57, 80, 3.2, "#8a5a2b"),
          path(twinkle_d(94, 26, 12), WHITE, O, 2.5), shine(30, 50))


def menuicon_option(d):
    # A cog.
    teeth = []
    for i in range(8):
        a = math.radians(i * 45)
        teeth.append(rect(-9, -50, 18, 22, 5, d.lin([WHITE, LILAC_LIGHT]), O, W, extra='transform="translate(60 60) rotate(%d)"' % (i * 45)))
    d.add(*teeth, circle(60, 60, 34, d.lin([WHITE, LILAC_LIGHT]), O, W), circle(60, 60, 13, LILAC_DEEP, O, W))


def menuicon_free_cookie(d):
    # A cookie with a play mark: cookies for watching.
    d.add(circle(56, 62, 40, d.lin([BUTTER, GOLD]), O, W),
          circle(42, 50, 5, "#8a5a2b"), circle(62, 44, 4.5, "#8a5a2b"), circle(48, 74, 5, "#8a5a2b"), circle(70, 66, 4.5, "#8a5a2b"),
          circle(88, 88, 20, d.lin([PINK, PINK_DEEP]), O, W), path("M82 78L98 88L82 98Z", WHITE), shine(40, 36))


def menuicon_missions(d):
    # A clipboard with ticks.
    d.add(rect(22, 20, 76, 90, 12, d.lin([CREAM, PEACH]), O, W),
          rect(42, 12, 36, 18, 7, CORAL, O, W),
          path("M36 50L44 58L58 42", None, MINT_DEEP, 6), rect(64, 46, 24, 6, 3, GRAY_DEEP),
          path("M36 78L44 86L58 70", None, MINT_DEEP, 6), rect(64, 74, 24, 6, 3, GRAY_DEEP), shine(32, 28))


def menuicon_story(d):
    # An open storybook with a star.
    d.add(path("M14 36Q38 26 60 38Q82 26 106 36V98Q82 88 60 100Q38 88 14 98Z", d.lin([WHITE, PINK_LIGHT]), O, W),
          path("M60 38V100", None, O, 3),
          path("M24 52Q38 46 50 52M24 66Q38 60 50 66M70 52Q82 46 96 52", None, "#e9a8c4", 4),
          path(star_d(82, 74, 16, 7), d.lin([BUTTER, GOLD]), O, 3),
          path(twinkle_d(30, 20, 9), BUTTER, O, 2))


def story_cursor(d):
    # A pink arrow pointing right, at the story button.
    d.add(path("M12 40H58V20L100 55L58 90V70H12Z", PINK_DEEP, extra='transform="translate(0 5)"', opacity=0.6),
          path("M12 40H58V20L100 55L58 90V70H12Z", d.lin(["#ffc4dd", "#ff6fa8"]), O, W),
          path("M20 46H62", None, WHITE, 5, 0.7))


def btn_round_story():
    # The story button: a larger round button in gold, so it reads as the way into the tale.
    d = Doc(224, 224, "btn_round_story")
    d.add(circle(112, 120, 104, "#d98d1f"),
          circle(112, 112, 104, d.lin(["#ffe9a8", "#f7b84a"])),
          circle(112, 112, 104, None, "#b8731a", 3, 0.4),
          ellipse(112, 58, 66, 30, d.lin([(0, WHITE, 0.85), (1, WHITE, 0.05)]), opacity=0.75),
          circle(60, 52, 6, WHITE, opacity=0.9))
    return d, None


# ---- cards and marks ----

def card_selected():
    # The rim of the main character's card: thick pink with a soft glow.
    d = Doc(120, 120, "card_selected")
    d.add(rect(6, 6, 108, 108, 36, None, "#ffb3d1", 12, 0.6),
          rect(8, 8, 104, 104, 34, None, PINK_DEEP, 6))
    return d, {"border": [48, 48, 48, 48]}


def slot_selected():
    d = Doc(120, 120, "slot_selected")
    d.add(rect(6, 4, 108, 106, 26, None, PINK_DEEP, 7), rect(6, 4, 108, 106, 26, PINK, opacity=0.12))
    return d, {"border": [40, 40, 40, 40]}


def card_empty():
    # An empty slot: a soft lilac card with a dashed rim.
    d = Doc(120, 120, "card_empty")
    d.add(rect(6, 10, 108, 106, 40, "#e2d4f3"),
          rect(6, 4, 108, 106, 40, d.lin([WHITE, LILAC_LIGHT])),
          rect(14, 12, 92, 90, 32, None, LILAC, 4, extra='stroke-dasharray="12 9"'))
    return d, {"border": [48, 48, 48, 48]}


def price_tag():
    d = Doc(96, 44, "price_tag")
    d.add(rect(2, 4, 92, 38, 19, "#e8c9d9"), rect(2, 2, 92, 38, 19, CREAM), rect(2, 2, 92, 38, 19, None, "#f7c4da", 3))
    return d, {"border": [22, 22, 20, 20]}


def icon_person(d):
    # The plain face of a card without its picture.
    d.add(circle(60, 44, 24, LILAC_LIGHT, LILAC_DEEP, W), path("M18 108Q22 74 60 72Q98 74 102 108Z", LILAC_LIGHT, LILAC_DEEP, W))


def mark_favorite():
    d = Doc(84, 84, "mark_favorite")
    d.add(circle(42, 44, 38, "#c9437a"), circle(42, 42, 38, d.lin(["#ff8db6", "#f2558f"])), circle(42, 42, 38, None, WHITE, 4),
          path(star_d(42, 43, 24, 10), d.lin([WHITE, BUTTER]), "#c9437a", 3))
    return d, None


def icon_edit(d):
    # A hanger: dress this character.
    d.add(path("M60 18A9 9 0 1 1 69 27Q60 31 60 40", None, WHITE, 9),
          path("M14 84L60 44L106 84Q108 92 100 92H20Q12 92 14 84Z", None, WHITE, 9),
          path("M60 18A9 9 0 1 1 69 27Q60 31 60 40", None, "#c9437a", 3),
          path("M14 84L60 44L106 84Q108 92 100 92H20Q12 92 14 84Z", None, "#c9437a", 3))


def icon_profile(d):
    d.add(rect(14, 24, 92, 72, 14, WHITE, "#8464c8", W), circle(40, 54, 12, LILAC, "#8464c8", 3),
          path("M24 84Q26 68 40 68Q54 68 56 84Z", LILAC, "#8464c8", 3),
          rect(64, 46, 32, 7, 3.5, LILAC_DEEP), rect(64, 62, 24, 7, 3.5, LILAC))


def icon_delete(d):
    d.add(rect(28, 38, 64, 68, 10, WHITE, "#8f8699", W), rect(20, 26, 80, 12, 6, WHITE, "#8f8699", W),
          rect(48, 14, 24, 12, 5, WHITE, "#8f8699", W),
          path("M46 52V92M60 52V92M74 52V92", None, "#a59cae", 5))


def icon_plus(d):
    d.add(circle(60, 60, 52, d.lin([WHITE, LILAC_LIGHT]), LILAC, W),
          path("M60 32V88M32 60H88", None, LILAC_DEEP, 14), path("M60 32V88M32 60H88", None, WHITE, 6, 0.5))


def icon_ad(d):
    # A little screen with a play mark: a slot for watching.
    d.add(rect(12, 24, 96, 68, 14, WHITE, "#38a888", W), path("M50 42L76 58L50 74Z", "#38a888"),
          rect(44, 94, 32, 8, 4, WHITE, "#38a888", 3))


def icon_save(d):
    # A heart going into a box: keep this look.
    d.add(rect(16, 52, 88, 54, 14, WHITE, "#c9437a", W),
          path("M60 12V56", None, WHITE, 10), path("M42 40L60 58L78 40", None, WHITE, 10),
          path(heart_d(60, 80, 14), "#ff8db6"))


def icon_palette(d):
    d.add(path("M60 12C88 12 110 32 110 56C110 74 96 78 86 76C76 74 70 80 74 90C78 102 68 108 56 108C30 108 10 86 10 60C10 34 32 12 60 12Z",
               WHITE, "#8464c8", W),
          circle(38, 46, 9, CORAL), circle(60, 32, 9, BUTTER), circle(84, 42, 9, MINT), circle(32, 72, 9, BLUE))


def icon_takeoff(d):
    # A hanger with a minus: take the part off.
    d.add(path("M60 24A8 8 0 1 1 68 32Q60 35 60 44", None, "#8f8699", 6),
          path("M16 84L60 48L104 84Q106 90 98 90H22Q14 90 16 84Z", WHITE, "#8f8699", 6),
          circle(92, 30, 18, CORAL, WHITE, 4), path("M83 30H101", None, WHITE, 6))


def icon_undo(d):
    # A curled arrow back.
    d.add(path("M36 44H72A26 26 0 0 1 72 96H44", None, WHITE, 12),
          path("M50 22L26 44L50 66Z", WHITE, WHITE, 6))


def icon_redo(d):
    d.add(path("M84 44H48A26 26 0 0 0 48 96H76", None, WHITE, 12),
          path("M70 22L94 44L70 66Z", WHITE, WHITE, 6))


def icon_dice(d):
    # A die with a sparkle: a look by chance.
    d.add(rect(18, 26, 76, 76, 18, WHITE, "#8464c8", W),
          circle(38, 46, 7, PINK_DEEP), circle(56, 64, 7, PINK_DEEP), circle(74, 82, 7, PINK_DEEP),
          path(twinkle_d(96, 22, 14), BUTTER, "#8464c8", 3))


def icon_lock(d):
    d.add(path("M38 56V42A22 22 0 0 1 82 42V56", None, "#8464c8", 12),
          path("M38 56V42A22 22 0 0 1 82 42V56", None, "#d9cde3", 6),
          rect(24, 52, 72, 56, 14, "#8464c8"),
          rect(28, 56, 64, 48, 11, d.lin([BUTTER, GOLD])),
          circle(60, 76, 7, "#8464c8"), path("M60 80V92", None, "#8464c8", 6))


def icon_share(d):
    # Two linked hearts: a look passed from one player to another.
    d.add(path(heart_d(44, 58, 26), d.lin(["#ffc4dd", "#ff8dbb"]), "#8464c8", W),
          path(heart_d(78, 68, 22), d.lin([MINT_LIGHT, MINT]), "#8464c8", W),
          path("M60 30Q72 18 86 26", None, WHITE, 5, 0.9))


ICONS_120 = [icon_share, icon_undo, icon_redo, icon_dice, icon_lock, menuicon_character, menuicon_background, menuicon_studio, menuicon_boutique, menuicon_store,
             menuicon_option, menuicon_free_cookie, menuicon_missions, menuicon_story, story_cursor,
             icon_person, icon_edit, icon_profile, icon_delete, icon_plus, icon_ad, icon_save, icon_palette,
             icon_takeoff]


def build(out):
    for draw in ICONS_120:
        d = Doc(120, 120, draw.__name__)
        draw(d)
        out(draw.__name__, d, {"trim": False})
    out("btn_round_lilac", *round_button("btn_round_lilac", "lilac"))
    for make in (btn_round_story, card_selected, slot_selected, card_empty, price_tag, mark_favorite):
        out(make.__name__, *make())
