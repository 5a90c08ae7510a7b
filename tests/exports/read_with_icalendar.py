#!/usr/bin/env python3
"""tavimo-chart's calendar files read by another iCalendar reader, python3-icalendar: the first
and the last months the program draws, the months around the year 3000 and an ordinary one. Each
file parses without an error; each event is an all-day event of the month asked for, ends after it
starts, has the DTSTAMP of --today, its name in SUMMARY, a category and a colour name. A calendar
of several months (--months) holds the events of those months' own files, and no other: over a
year's end, a whole year, and up to 9999-12, where the months stop.
CTest runs it as exports.icalendar.

    tests/exports/read_with_icalendar.py TAVIMO_CHART

Exit status: 0 when every check passes, 1 on a failure, 77 when python3-icalendar is missing.
"""

import datetime
import os
import subprocess
import sys
import tempfile

try:
    import icalendar
except ImportError:
    # A failure where tools/setup --test has put every package the tests need, else a skip.
    setup = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "setup")
    if subprocess.run([setup, "--check", "--test"], capture_output=True).returncode == 0:
        print("icalendar: FAILED: python3-icalendar is missing, though tools/setup --test has "
              "installed every package the tests need")
        sys.exit(1)
    print("icalendar: skipped, python3-icalendar is missing (tools/setup --test installs it)")
    sys.exit(77)

# birth, month, today, name
MONTHS = [
    ("0001-01-01", "0001-01", "0001-01-01", "一"),
    ("2990-01-01", "3000-12", "3001-01-05", ""),
    ("2990-01-01", "3001-01", "3001-01-05", "山田"),
    ("9000-01-01", "9999-12", "9999-12-31", ""),
    ("1990-05-15", "2024-06", "2024-06-10", "山田"),
]
COLORS = {"red", "lime", "blue", "magenta"}
# birth, first month, count, the months the calendar holds
RUNS = [
    ("1990-05-15", "2024-11", 3, ["2024-11", "2024-12", "2025-01"]),
    ("1985-03-15", "2024-01", 12, ["2024-%02d" % m for m in range(1, 13)]),
    ("9000-01-01", "9999-11", 3, ["9999-11", "9999-12"]),
]

failures = []


def check(what, ok):
    if not ok:
        failures.append(what)


def read_month(tool, folder, birth, month, today, name):
    path = os.path.join(folder, month + ".ics")
    args = [tool, "--birth", birth, "--month", month, "--today", today, "--ics", path]
    if name:
        args += ["--name", name]
    run = subprocess.run(args, capture_output=True, text=True, check=False)
    where = "--month " + month
    check(where + ": exit status " + str(run.returncode) + " " + run.stderr, run.returncode == 0)
    if run.returncode != 0:
        return
    with open(path, "rb") as f:
        calendar = icalendar.Calendar.from_ical(f.read())
    for component in calendar.walk():
        check(where + ": parse errors " + repr(component.errors), not component.errors)
    year, number = (int(part) for part in month.split("-"))
    stamp = datetime.datetime.strptime(today, "%Y-%m-%d").replace(tzinfo=datetime.timezone.utc)
    events = calendar.walk("VEVENT")
    check(where + ": no event", events)
    uids = set()
    for event in events:
        uid = str(event.get("UID"))
        at = where + " " + uid
        uids.add(uid)
        start = event.decoded("DTSTART")
        check(at + ": DTSTART is no date", type(start) is datetime.date)
        check(at + ": DTSTART of another month", (start.year, start.month) == (year, number))
        if "DTEND" in event:
            end = event.decoded("DTEND")
            check(at + ": DTEND is no date", type(end) is datetime.date)
            check(at + ": DTEND not after DTSTART", end > start)
            last = end - datetime.timedelta(days=1)
        else:
            length = event.decoded("DURATION")
            check(at + ": neither DTEND nor whole days", length.days >= 1 and length.seconds == 0)
            # The day after a run to 9999-12-31 is past what a date holds: only there.
            last = start + datetime.timedelta(days=length.days - 1)
            check(at + ": DURATION but not to 9999-12-31", last == datetime.date(9999, 12, 31))
        check(at + ": the last day in another month", (last.year, last.month) == (year, number))
        check(at + ": DTSTAMP " + str(event.decoded("DTSTAMP")), event.decoded("DTSTAMP") == stamp)
        summary = str(event.get("SUMMARY"))
        named = summary.startswith(name + ": ") if name else ":" not in summary
        check(at + ": SUMMARY " + summary, named)
        category = event["CATEGORIES"].to_ical().decode()
        wanted = "注意日" if summary.endswith("注意日") else "好調日"
        check(at + ": CATEGORIES " + category, category == wanted)
        check(at + ": COLOR " + str(event.get("COLOR")), str(event.get("COLOR")) in COLORS)
    check(where + ": a UID given twice", len(uids) == len(events))


def events_of(tool, path, birth, month, more):
    """The events of the calendar tavimo-chart writes at path, as the reader writes each again."""
    args = [tool, "--birth", birth, "--month", month, "--today", "2024-06-10", "--name", "山田",
            "--ics", path] + more
    run = subprocess.run(args, capture_output=True, text=True, check=False)
    check(" ".join(args[3:4] + more) + ": exit status " + str(run.returncode) + " " + run.stderr,
          run.returncode == 0)
    with open(path, "rb") as f:
        calendar = icalendar.Calendar.from_ical(f.read())
    for component in calendar.walk():
        check(path + ": parse errors " + repr(component.errors), not component.errors)
    return [event.to_ical() for event in calendar.walk("VEVENT")]


def read_months(tool, folder, birth, first, count, months):
    where = "--month %s --months %d" % (first, count)
    together = events_of(tool, os.path.join(folder, "run.ics"), birth, first,
                         ["--months", str(count)])
    alone = []
    for month in months:
        alone += events_of(tool, os.path.join(folder, month + ".ics"), birth, month, [])
    check(where + ": %d events, the months alone %d" % (len(together), len(alone)),
          len(together) == len(alone))
    check(where + ": not the months' own events", sorted(together) == sorted(alone))


def main():
    tool = sys.argv[1]
    with tempfile.TemporaryDirectory() as folder:
        for birth, month, today, name in MONTHS:
            try:
                read_month(tool, folder, birth, month, today, name)
            except (ValueError, KeyError, OSError) as error:  # a value the reader cannot take
                check("--month " + month + ": " + repr(error), False)
        for birth, first, count, months in RUNS:
            try:
                read_months(tool, folder, birth, first, count, months)
            except (ValueError, KeyError, OSError) as error:
                check("--month %s --months %d: %r" % (first, count, error), False)
    for failure in failures:
        print("icalendar: FAILED: " + failure)
    print("icalendar: %d failed" % len(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
