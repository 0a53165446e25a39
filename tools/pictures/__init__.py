"""The picture families tools/make_pictures.py draws, one module each, beside the drawing helpers
they and the other content tools share (common)."""
