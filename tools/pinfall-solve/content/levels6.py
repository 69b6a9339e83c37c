# Levels 51 to 55; gen_levels.py writes them with the others.
from lvl import Level, r3


def level51():
    L = Level(51, bg=0)
    # The crab runs at the fish while the red water pin is out, and the bomb over the bowl
    # would fall on the fish. The purple pin is a ramp waiting on the right: send it along
    # its dots under the bomb, and the bomb rolls down it onto the crab. The water comes in
    # from the left, past the ramp.
    L.pin(ring=(0.05, -1.0), end=(-2.65, -1.0), travel=3.0, name='bombPin')
    L.wall(-2.5, -0.8, -2.2, 0.2); L.wall(-0.8, -0.8, -0.5, 0.2)
    L.bomb(-1.5, -0.35)
    L.path_pin(ring=(1.0, -2.3), end=(5.0, -4.0), track=[(-2.4, -2.3)], name='rampPin')
    L.pin(ring=(-2.85, 2.4), end=(-5.6, 2.4), travel=3.0, name='waterPin')
    L.tint('waterPin', '#ffb0a0')
    L.tank(-5.2, -3.4, 2.6, 5.8)
    L.grid('water', -5.2, 2.6, 6, 10)
    L.slant((-5.6, 1.4), (-2.3, -4.3))
    # The crab's corner: its back wall stops the bomb.
    L.wall(3.45, -6.9, 3.75, -4.2)
    L.enemy('crab', 2.75, -7.7, walk=(-3.6, 0), seconds=0.6, pin='waterPin')
    L.bowl(-1.5, -5.9)
    L.ground()
    return L


LEVELS = {51: level51}
