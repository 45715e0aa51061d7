#!/usr/bin/python3
"""How long the web page takes from opening to its first result, in headless
Chromium: the page opened from disk in a fresh profile, the three fields
filled at once when the core is ready, and « Résoudre » pressed. Prints the
median of the runs for each step, in milliseconds from the start of the
navigation: the page loaded, the core ready, the result lines shown.

    bench/web/first_solve.py [--page build/web/dazudozuv.html] [--runs 10]
"""
import argparse
import pathlib
import statistics
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tests" / "web"))
import test_page  # noqa: E402  (the tests' browser)

MEASURE = """
const done = arguments[arguments.length - 1];
const when = () => {
  if (document.documentElement.dataset.ready !== 'true') return setTimeout(when, 0);
  const ready = performance.getEntriesByName('dazudozuv-ready')[0].startTime;
  [['Edit1', '1'], ['Edit2', '-3'], ['Edit3', '2']].forEach(([id, v]) => {
    document.getElementById(id).value = v;
  });
  document.getElementById('Equation').requestSubmit();
  const shown = () => {
    if (!document.getElementById('Memo1').value) return setTimeout(shown, 0);
    const loaded = performance.getEntriesByType('navigation')[0].loadEventEnd;
    done({ loaded, ready, solved: performance.now() });
  };
  shown();
};
when();
"""


def main():
    root = pathlib.Path(__file__).resolve().parents[2]
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--page", type=pathlib.Path, default=root / "build/web/dazudozuv.html")
    parser.add_argument("--runs", type=int, default=10)
    args = parser.parse_args()
    runs = []
    for _ in range(args.runs):
        with test_page.chromium("fr") as driver:
            driver.get(args.page.resolve().as_uri())
            runs.append(driver.execute_async_script(MEASURE))
    for step in ("loaded", "ready", "solved"):
        print(f"{step}: {statistics.median(r[step] for r in runs):.1f} ms")


if __name__ == "__main__":
    main()
