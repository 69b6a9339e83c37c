# Levels 26 to 30; gen_levels.py writes them with the others.
from lvl import Level


def level26():
    L = Level(26, bg=1)
    # The crab walks while the red water pin is out, and it is heading for the fish. Burn it
    # with the lava first, but the ramp under the lava tips it into the bowl: take the ramp
    # away, then the lava, then the water.
    L.pin(ring=(-3.9, 4.2), end=(0.4, 4.2), travel=3.8, name='waterPin')
    L.tint('waterPin', '#ffb0a0')
    L.tank(-3.0, 0.0, 4.4, 6.8)
    L.grid('water', -3.0, 4.4, 10, 7)
    L.pin(ring=(5.1, 3.0), end=(1.8, 3.0), travel=3.4, name='lavaPin')
    L.tank(2.2, 4.6, 3.2, 5.0)
    L.grid('lava', 2.2, 3.2, 8, 3)
    L.pin(ring=(5.1, 0.9), end=(0.3, -0.6), travel=4.6, name='rampPin')
    # The crab's corner: a drain at its feet takes the lava that misses it.
    L.wall(1.45, -6.9, 1.75, -3.0)
    L.add({"prefab": "prefabs/lava_sink.json", "position": [3.58, -8.05], "scale": [2.86, 0.39, 1]})
    L.enemy('crab', 2.9, -7.7, walk=(-3.6, 0), seconds=0.6, pin='waterPin')
    L.bowl(-1.3, -5.9)
    L.ground()
    return L


LEVELS = {26: level26}
