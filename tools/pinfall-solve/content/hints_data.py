# The tutorial hints: the level each belongs to, where the hand's fingertip points (world
# units), where the text sits, and the text. The first six are the original tutorial's;
# a new hint goes at the end, so that every hint keeps its saved key.
HINTS = [
  (1, (-2.45, 0.45), (0.0, 5.7), "Tap the pin to let the water out!"),
  (2, (-1.35, 2.45), (0.3, -1.0), "Careful! Lava must not reach the fish."),
  (3, (-2.45, 3.05), (0.0, -2.6), "Water cools lava. Pour the water on it first!"),
  (5, (0.45, 0.85), (0.9, -1.9), "Drag this pin along its rail."),
  (11, (-3.35, 5.95), (0.0, -1.6), "Think first: the order of the pins matters."),
  (21, (-1.35, 2.45), (1.9, 4.6), "Look closely before you pull!"),
  (31, (4.75, 1.45), (0.0, -2.2), "Two bowls: the water in both counts!"),
  (33, (-1.6, 4.75), (0.4, -1.9), "Tap the lever to steer the stone."),
  (34, (4.9, -6.05), (0.0, -2.6), "Quick! Stop the crab!"),
  (35, (-4.9, -1.65), (0.6, -3.0), "The purple pin drives the fish's cart."),
  (40, (1.55, 1.3), (0.3, -6.6), "Vent the gas before the fish drops in!"),
  (46, (4.9, -0.15), (1.9, 3.0), "Gas rises. Let it out under the boss!"),
  (53, (2.7, 0.9), (0.6, -2.4), "A stone on the button lets the bomb go!"),
  (55, (1.0, -2.45), (1.6, 2.4), "Tap a purple pin again and it goes back."),
  (56, (4.75, -3.45), (2.1, 4.4), "This pin moves the drain. Drains eat lava!"),
]
