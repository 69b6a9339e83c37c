# Levels 26 to 30; gen_levels.py writes them with the others.
from lvl import Level


LEVELS = {}
