"""Six landscape panoramas, 1440 x 800 (three screens wide at twice the size), each ray-cast from
a height field by pano3d.py."""

import numpy as np
from PIL import Image

import pano3d

W, H = 1440, 800

# Panorama number -> scene. Every scene has its own fixed seed, so a run reproduces the files.
SCENES = {
    0: pano3d.render_alpine,   # alpine lake
    1: pano3d.render_hills,    # rolling hills
    2: pano3d.render_coast,    # coast
    3: pano3d.render_winter,   # winter forest
    4: pano3d.render_forest,   # forest valley
    5: pano3d.render_desert,   # desert
}


def finish(img):
    return Image.fromarray(np.clip(img + 0.5, 0, 255).astype(np.uint8), "RGB")


def make_all(out, only=None):
    for i, render in SCENES.items():
        if only is not None and i not in only:
            continue
        out("Panoramas/Panorama %d.jpg" % i, finish(render(W, H)), quality=87, optimize=True,
            progressive=True, subsampling="4:2:0")
