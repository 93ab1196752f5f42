#!/usr/bin/env python3
"""Writes the demo league (demo/DEMO.*) in the program's own file formats."""
import random, struct, os

random.seed(1991)
out = os.path.join(os.path.dirname(__file__), '..', 'demo')
os.makedirs(out, exist_ok=True)

teams = [('Riverside Rockets', 'Walt Hennessy'), ('Oak Hill Owls', 'Maria Delgado'),
         ('Lakeview Lumberjacks', 'Sam Okafor'), ('Cedar Park Comets', 'Judy Brennan')]
first = ['Alan', 'Ben', 'Carl', 'Dave', 'Eddie', 'Frank', 'Gus', 'Hank', 'Ivan', 'Jack', 'Kurt', 'Lou',
         'Mike', 'Nate', 'Otto', 'Pete', 'Ray', 'Stan', 'Ted', 'Vic']
last = ['Anderson', 'Baker', 'Castillo', 'Dawson', 'Ellis', 'Fitzgerald', 'Garcia', 'Hoffman', 'Ingram',
        'Jablonski', 'Kowalczyk', 'Lindqvist', 'Morales', 'Nakamura', 'Oliveira', 'Petrakis', 'Quinn',
        'Rasmussen', 'Schmidt', 'Thompson', 'Underwood', 'Valdez', 'Washington', 'Yamamoto', 'Zimmerman',
        'Brooks', 'Carter', 'Donnelly', 'Evans', 'Fischer', 'Gallagher', 'Hughes', 'Jensen', 'Keller',
        'Lambert', 'Murphy', 'Novak', 'Ortega', 'Price', 'Reyes']

def avg(n, d):
    if d <= 0: return ' .000'
    t = (n * 2000 + d) // (2 * d)
    s = '%d.%03d' % (t // 1000, t % 1000)
    return ' ' + s[1:] if s.startswith('0.') else s

with open(os.path.join(out, 'DEMO.nam'), 'wb') as f:
    f.write(b'Valley Senior Baseball League\r\n')
with open(os.path.join(out, 'DEMO.tms'), 'wb') as f:
    for k in range(12):
        name, coach = teams[k] if k < len(teams) else ('', '')
        f.write(name.ljust(37).encode() + coach.ljust(25).encode() + b'\0' * 128)
with open(os.path.join(out, 'DEMO.dat'), 'wb') as f:
    for i in range(40):
        ln, fn, team = last[i], random.choice(first), i % 4 + 1
        ab = random.randint(20, 120)
        h = random.randint(ab // 6, ab // 3)
        so = random.randint(0, min(ab - h, ab // 4))
        hr = random.randint(0, h // 8)
        t3 = random.randint(0, (h - hr) // 12)
        d2 = random.randint(0, (h - hr - t3) // 4)
        tb = h + d2 + 2 * t3 + 3 * hr
        r, rbi = random.randint(0, h), random.randint(0, h + hr)
        bb, sb, e = random.randint(0, ab // 8), random.randint(0, 12), random.randint(0, 8)
        line = (ln[:10].ljust(10) + ' ' + fn[0] + ' ' + '%02d' % team + ' ' + avg(h, ab) + ' ' + avg(tb, ab) +
                ' ' + avg(h + bb, ab + bb) + ' %3d %3d %3d %3d %2d %2d %2d %3d %3d %3d %2d %2d' %
                (ab, r, h, tb, d2, t3, hr, rbi, bb, so, sb, e))
        assert len(line) == 76, line
        rec = (line.encode() + ln.ljust(20).encode() + fn.ljust(20).encode() + struct.pack('<h', team) +
               b' ' * 107 + b'\0' * 12)
        assert len(rec) == 237
        f.write(rec)
