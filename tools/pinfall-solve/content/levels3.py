# Levels 20 to 25; gen_levels.py writes them with the others.
from lvl import Level


def level20():
    L = Level(20, bg=2)
    # A bomb blocks the chute to the bowl: open its floor and it falls on the fish. Roll the
    # second bomb down onto it first; two bombs that meet blow each other up.
    L.pin(ring=(-2.45, 3.2), end=(1.9, 3.2), travel=3.8, name='waterPin')
    L.pin(ring=(-2.45, -0.9), end=(1.9, -0.9), travel=3.8, name='bombPin')
    L.pin(ring=(3.1, 3.7), end=(3.1, 1.15), travel=2.6, name='gatePin')
    L.wall(-1.75, -1.1, -1.35, 7.0)
    L.wall(1.35, 1.9, 1.75, 7.0)
    L.wall(1.35, -1.1, 1.75, -0.7)
    L.grid('water', -1.35, 3.4, 9, 10)
    L.bomb(0, -0.2)
    # The second bomb waits on a ramp behind the gate.
    L.slant((5.5, 2.3), (1.5, 0.25))
    L.bomb(4.2, 2.4)
    L.bowl(0, -5.9)
    L.ground()
    return L


LEVELS = {20: level20}
