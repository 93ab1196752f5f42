#!/usr/bin/env python3
"""Gives a fresh copy of the demo league a history: two closed seasons and
an open one, every game a team game with its date and score, stored by the
program's own commands (hitbook game --team ... and hitbook season new).

    make-history.py HITBOOK LEAGUE
"""
import json, os, random, subprocess, sys, tempfile

hitbook, league = sys.argv[1], sys.argv[2]
random.seed(2024)
players = json.loads(subprocess.check_output([hitbook, 'export', league, '--format', 'json']))['players']
roster = {}
for p in players:
    roster.setdefault(p['team'], []).append((p['last'], p['first']))
teams = sorted(roster)
rounds = [[(teams[0], teams[1]), (teams[2], teams[3])],
          [(teams[0], teams[2]), (teams[1], teams[3])],
          [(teams[0], teams[3]), (teams[1], teams[2])]]


def box(team, runs):
    """A box score of the team's nine first players whose runs add up to the score."""
    nine = roster[team][:9]
    scored = [0] * len(nine)
    for _ in range(runs):
        scored[random.randrange(len(nine))] += 1
    driven = [0] * len(nine)
    for _ in range(random.randint(max(0, runs - 2), runs)):
        driven[random.randrange(len(nine))] += 1
    rows = []
    for i, (last, first) in enumerate(nine):
        ab = random.randint(3, 5)
        h = sum(random.random() < 0.27 for _ in range(ab))
        hr = 1 if h and random.random() < 0.08 else 0
        d2 = 1 if h - hr > 0 and random.random() < 0.2 else 0
        so = min(ab - h, random.randint(0, 2))
        rows.append([last, first, ab, scored[i], h, d2, 0, hr, driven[i], int(random.random() < 0.3),
                     so, int(random.random() < 0.15), int(random.random() < 0.1)])
    return rows


def play(date, home, away):
    runs = {home: random.randint(0, 9), away: random.randint(0, 9)}
    for team, other in ((home, away), (away, home)):
        with tempfile.NamedTemporaryFile('w', suffix='.csv', delete=False) as f:
            for row in box(team, runs[team]):
                f.write(','.join(str(c) for c in row) + '\r\n')
        subprocess.check_call([hitbook, 'game', league, f.name, '--team', str(team), '--opponent', str(other),
                               '--date', date, '--score', '%d-%d' % (runs[team], runs[other])],
                              stdout=subprocess.DEVNULL)
        os.unlink(f.name)


for year, days, close in ((2024, 9, True), (2025, 9, True), (2026, 3, False)):
    for day in range(days):
        for home, away in rounds[day % 3]:
            play('%d-05-%02d' % (year, 1 + 3 * day), home, away)
    if close:
        subprocess.check_call([hitbook, 'season', 'new', league, '--name', str(year)], stdout=subprocess.DEVNULL)
