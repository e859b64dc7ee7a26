# The wardrobe's second season: more parts of every kind. Earlier drawings that were replaced by
# newer looks come back here as parts of their own; new designs follow below.
from common import *
from geo import *
import parts_face as PF
import parts_clothes as C
import parts_acc as A


def register(reg):
    # eyes, mouths and face decorations
    reg('eye_004', PF.eyes, 6)          # sleepy half-lidded eyes
    reg('eye_005', PF.eyes, 4)          # small calm eyes
    reg('eye_006', PF.eye_lashes)       # doll eyes with long lashes
    reg('eye_007', PF.eye_dots)         # little dot eyes
    reg('mouth_003', PF.mouth, 1)       # cat mouth
    reg('deco_005', PF.deco, 'Scar', 'deco_scar')
    reg('deco_006', PF.deco, 'Tattoo', 'deco_tattoo')
    reg('deco_007', PF.deco, 'Wrinkle', 'deco_wrinkle')
    # hair
    reg('hair_front_004', PF.hair_front, 0)   # rounded bangs
    reg('hair_front_005', PF.hair_front, 2)   # blunt fringe with long side locks
    # clothes
    reg('top_004', C.top_hoodie)
    reg('top_005', C.top_knitvest)
    reg('outer_003', C.outer_generic, -452, 27, 'lapel', False)        # blazer
    reg('outer_004', C.outer_generic, -330, 28, 'shirt', False, True)  # trench coat
    reg('onepiece_003', C.onepiece, 'pinafore')
    reg('onepiece_004', C.onepiece, 'party')
    reg('skirt_003', C.skirt, 'aline')
    reg('skirt_004', C.skirt, 'long')
    reg('pants_003', C.pants, 'baggy')
    # accessories
    reg('hat_003', A.hat, 'cap')
    reg('acce_hair_deco_003', A.hair_deco, 'stars')
    reg('acce_hair_deco_004', A.hair_deco, 'bigbow')
    reg('acce_glasses_003', A.glasses, 'sun')
    reg('acce_mask_003', A.mask, 'cloth')
    reg('acce_head_ring_003', A.head_ring, 'band')
    reg('neck_003', A.neck, 'choker')
    reg('acce_earring_003', A.earring, 'drop')
    reg('acce_earring_004', A.earring, 'hoop')
    reg('glove_003', A.glove, 'short')
    reg('sock_003', A.sock, 'thigh')
    reg('shoe_004', A.shoe, 'boot')
    reg('shoe_005', A.shoe, 'pump')
    reg('shoe_006', A.shoe, 'rain')
    reg('shoe_007', A.shoe, 'slipper')
    reg('acce_bag_003', A.bag, 'shoulder')
    reg('acce_bag_004', A.bag, 'bunny')
    reg('acce_etc_003', A.etc, 'badge')
    reg('cloak_003', A.cloak, 'hood')
    reg('cloak_004', A.cloak, 'royal')
    reg('hand_object_003', A.hand_object, 'lollipop')
