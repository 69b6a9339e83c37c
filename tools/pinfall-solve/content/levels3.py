# Levels 20 to 25; gen_levels.py writes them with the others.
from lvl import Level


LEVELS = {}
