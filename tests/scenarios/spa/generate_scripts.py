#!/usr/bin/env python3
# Writes the spa's scenario scripts (run from this folder). The scripts walk from the title
# screen into the spa and through its treatments; frame counts track the closed eyes' blink so
# that every shot shows the eyes open.
FPS = 60
class Script:
    def __init__(self, title):
        self.lines = [f"# {title}", "# Written by generate_scripts.py: title, girl 1, map, spa.",
                      "coords design"]
        self.frames = 0
        self.spa_frame = None
    def add(self, line, frames=1):
        self.lines.append(line); self.frames += frames
    def comment(self, text): self.lines.append("# " + text)
    def tap(self, x, y): self.add(f"tap {x} {y}", 2)
    def wait(self, s):
        self.add(f"wait {s}", round(s * FPS))
    def enter_spa(self):
        self.tap(765, 219); self.wait(1.2); self.tap(171, 224); self.wait(1.2)
        self.tap(192, 249); self.spa_frame = self.frames; self.wait(1.2)
    def down(self, x, y): self.add(f"down 0 {x} {y}")
    def move(self, x, y): self.add(f"move 0 {x} {y}")
    def up(self, x, y): self.add(f"up 0 {x} {y}")
    def eyes_open(self):
        # The closed eyes blink every 3 s from creation, shown in the second half of each cycle.
        phase = ((self.frames - self.spa_frame) % (3 * FPS)) / FPS
        if not 0.3 <= phase <= 1.2:
            self.wait(round(((3.0 - phase) + 0.5) % 3.0, 2))
    def shot(self, name):
        self.eyes_open(); self.add(f"shot {name}", 0); self.add(f"dump {name}", 0)
    def write(self, path): open(path, "w").write("\n".join(self.lines) + "\n")

def zigzag(x0, x1, y0, y1, rows, step):
    pts = []
    for r in range(rows):
        y = round(y0 + (y1 - y0) * r / (rows - 1))
        xs = range(x0, x1 + 1, step) if r % 2 == 0 else range(x1, x0 - 1, -step)
        pts += [(x, y) for x in xs]
    return pts

DROPS = [(417, 428), (520, 424), (641, 423), (380, 198), (519, 257), (627, 190), (523, 74)]
PIMPLES = [(403, 422), (645, 129), (337, 248), (380, 198), (519, 257), (627, 190), (523, 74),
           (683, 241), (455, 214), (391, 120)]
HAIRS = [(337, 369), (366, 390), (552, 360), (602, 383), (681, 373), (351, 368), (393, 371),
         (441, 352), (587, 360), (643, 369)]

def brush(s):
    s.comment("The orange brush over the whole face (the tip is 60, 40 right of and above the finger).")
    s.down(75, 470)
    for x, y in zigzag(250, 660, 40, 560, 14, 20): s.move(x, y)
    s.up(660, 560)

def wet_drops(s, moves_each):
    s.comment(f"The shower held over each drop for {moves_each} moves.")
    s.down(58, 362)
    for x, y in DROPS:
        for i in range(moves_each): s.move(x + i % 2, y)
    s.up(523, 74)

def wash(s, moves, lift=True):
    s.comment(f"The shower over the face, {moves} wash steps.")
    s.down(58, 362)
    pts = zigzag(330, 700, 100, 460, 8, 16)
    for x, y in (pts * 3)[:moves]: s.move(x, y)
    if lift: s.up(*pts[(moves - 1) % len(pts)])

def towel(s):
    s.comment("The towel over every drop.")
    s.down(75, 151)
    for x, y in DROPS:
        s.move(x, y); s.move(x + 2, y)
    s.up(523, 74)

def next_page(s): s.tap(104, 41)

def face_tools(s):
    for _ in range(3): next_page(s)
    s.comment("Page 3: the remover's tip (65 left, 85 up) over every pimple,")
    s.comment("then the tweezers' tip (100 left, 10 up) over every hair.")
    s.down(76, 326)
    for x, y in PIMPLES: s.move(x + 65, y - 85)
    s.up(700, 100)
    s.down(71, 152)
    for x, y in HAIRS: s.move(x + 100, y - 10)
    s.up(700, 100)
    next_page(s)
    s.comment("Page 4: the dark-circle tool over the eyes, then the nose strip on the nose.")
    s.down(73, 321)
    for i in range(70): s.move(510 + i % 2, 382)
    s.up(510, 382)
    s.down(66, 147)
    s.move(300, 200); s.move(518, 202)
    s.up(518, 202)
    s.wait(3.5)

fresh = Script("The spa as it opens: the dirty face, page 0 of the panel.")
fresh.enter_spa(); fresh.shot("spa_fresh"); fresh.write("fresh.script")

half = Script("The orange mask half washed off, with drops where the shower has been.")
half.enter_spa(); wet_drops(half, 40); brush(half); wash(half, 43, lift=False)
half.shot("spa_half_washed"); half.write("half_washed.script")

clean = Script("The whole mask cycle: brushed on, washed off in 86 steps, dried with the towel.")
clean.enter_spa(); brush(clean); wash(clean, 90); towel(clean); clean.shot("spa_clean")
clean.write("clean.script")

spotless = Script("The mask cycle and then every face tool: no pimples, hairs, dark circles or nose dirt.")
spotless.enter_spa(); brush(spotless); wash(spotless, 90); towel(spotless); face_tools(spotless)
spotless.shot("spa_spotless"); spotless.write("spotless.script")
