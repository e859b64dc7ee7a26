import sys, json, csv
import os, tempfile
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from common import *
import parts_clothes as C

PARTS = {}
def reg(R, fn, *args):
    PARTS[R] = (fn, args)

reg('top_001', C.top_tshirt)
reg('top_002', C.top_stripes)
reg('top_003', C.top_hoodie)
reg('top_701', C.top_blouse)
reg('top_901', C.top_sailor)
reg('top_902', C.top_knitvest)
reg('outer_001', C.outer_generic, -452, 27, 'lapel', True)
reg('outer_002', C.outer_generic, -470, 27, 'shirt', False)
reg('outer_901', C.outer_generic, -300, 28, 'lapel', False, True)
reg('onepiece_001', C.onepiece, 'sundress')
reg('onepiece_002', C.onepiece, 'pinafore')
reg('onepiece_701', C.onepiece, 'party')
reg('onepiece_901', C.onepiece, 'gown')
reg('onepiece_902', C.onepiece, 'overall')
reg('skirt_001', C.skirt, 'pleated')
reg('skirt_002', C.skirt, 'aline')
reg('skirt_701', C.skirt, 'tiered')
reg('skirt_901', C.skirt, 'long')
reg('pants_001', C.pants, 'jeans')
reg('pants_002', C.pants, 'shorts')
reg('pants_901', C.pants, 'baggy')

import parts_face
parts_face.register(reg)
import parts_acc, parts_v2
parts_acc.register(reg)
parts_v2.register(reg)
import parts_v3
parts_v3.register(reg)

built = {}
only = sys.argv[1:]
for R, (fn, args) in PARTS.items():
    if only and R not in only:
        continue
    built[R] = fn(R, *args)
print('built', len(built))
import pickle
pickle.dump({k: [p.layers for p in v] for k, v in built.items()}, open(os.path.join(tempfile.gettempdir(), 'pelloria_parts.pkl'), 'wb'))
