#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The kelvaror developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The web page as an outside judge sees it: Lighthouse's default (mobile) run, a few times,
against the built site served compressed from 127.0.0.1.

    bench/web/lighthouse.py [SITE] [--runs N] [--reports DIR] [--lighthouse VERSION]

SITE is the built site with its precompressed copies (by default build/web, which
scripts/build-web.sh makes). Lighthouse (DEFAULT_VERSION below unless VERSION says otherwise;
13 needs Node 22) is installed with npm into build/lighthouse/VERSION the first time, so
nothing outside the tree changes; it drives Debian's Chromium headless. N runs (3 by default),
each one's JSON report kept in DIR (build/lighthouse/reports). Prints Markdown: each category's
score per run and their median, the main metrics and their medians, and every audit that failed
in any run with the elements it names, for what to fix. Before the runs, the page is opened
once in Chromium to see that it starts: if it shows its failure instead, the output says so
first, since Lighthouse scores a failure page as readily.

Lighthouse's simulated phone scales the task times it sees on this machine, so the performance
score moves with whatever else the machine is doing; read it over its runs, beside the
benchmark index printed with them. Lighthouse 12.2.3 cannot read some of Chromium 156's trace
and lists six diagnostics as not run (the largest paint's element, layout shifts, ...);
--lighthouse 12.8.2 runs them, on the same Node.
"""

import argparse
import json
import os
import re
import shutil
import statistics
import subprocess
import sys
import urllib.parse

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "scripts", "lib"))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from first_frame import first_visit  # noqa: E402
from web_browser import serve  # noqa: E402

DEFAULT_VERSION = "12.2.3"
CHROME = "/usr/bin/chromium"
# Headless as a person's browser renders; WebGL drawn in software the same way on every
# machine, as the page's tests draw it; and nothing fetched but what the page asks for, since
# the machines this runs on may have no way out.
CHROME_FLAGS = ["--headless=new", "--no-sandbox", "--disable-gpu", "--enable-unsafe-swiftshader",
                "--use-angle=swiftshader", "--disable-background-networking",
                "--disable-component-update", "--disable-sync", "--no-first-run", "--disable-quic"]
CATEGORIES = [("performance", "Performance"), ("accessibility", "Accessibility"),
              ("best-practices", "Best Practices"), ("seo", "SEO")]


def seconds(ms):
    return f"{ms / 1000:.2f} s"


# The metrics shown, with how each is written from Lighthouse's value (ms, or none for CLS).
METRICS = [("largest-contentful-paint", "Largest Contentful Paint", seconds),
           ("total-blocking-time", "Total Blocking Time", lambda ms: f"{ms:.0f} ms"),
           ("first-contentful-paint", "First Contentful Paint", seconds),
           ("cumulative-layout-shift", "Cumulative Layout Shift", lambda v: f"{v:.3f}"),
           ("speed-index", "Speed Index", seconds)]
# Below this an audit is shown as failed in Lighthouse's own report.
PASS = 0.9
SCORED = ("binary", "numeric", "metricSavings")
# Elements named per failed audit: enough to find them.
SHOWN_ITEMS = 3
SHOWN_TASKS = 5
# What the page says once it runs or has failed to.
OUTCOME = """
const state = document.body && document.body.dataset.state;
if (state === 'running')
  return 'running';
if (state === 'failed')
  return document.body.innerText;
return null;
"""
START_TIMEOUT = 120


def start_failure(url):
    """None if the page at `url` starts in Chromium; else what it shows instead."""
    try:
        outcome = first_visit(url, "", OUTCOME, timeout=START_TIMEOUT)
    except TimeoutError:
        return f"it was neither running nor failed after {START_TIMEOUT} s"
    return None if outcome == "running" else " ".join(outcome.split())


def lighthouse(prefix, version):
    """The lighthouse command in `prefix`, installed there first if it is not at `version`."""
    package = os.path.join(prefix, "node_modules", "lighthouse", "package.json")
    installed = None
    if os.path.isfile(package):
        with open(package) as f:
            installed = json.load(f).get("version")
    if installed != version:
        if not shutil.which("npm"):
            sys.exit("lighthouse.py: Lighthouse is installed with npm, which is missing")
        os.makedirs(prefix, exist_ok=True)
        subprocess.run(["npm", "install", "--exact", "--no-audit", "--no-fund", "--prefix", prefix,
                        f"lighthouse@{version}"], check=True, stdout=sys.stderr)
    return os.path.join(prefix, "node_modules", ".bin", "lighthouse")


def run(command, url, report):
    """One default Lighthouse run of `url`, its JSON report written to `report` and returned."""
    subprocess.run([command, url, "--output=json", f"--output-path={report}", "--quiet",
                    "--no-enable-error-reporting", f"--chrome-flags={' '.join(CHROME_FLAGS)}"],
                   check=True, env={**os.environ, "CHROME_PATH": CHROME})
    with open(report) as f:
        return json.load(f)


def score(result, category):
    value = result["categories"][category]["score"]
    # Rounded half up, as Lighthouse's report shows it.
    return None if value is None else int(value * 100 + 0.5)


def median(values):
    known = [v for v in values if v is not None]
    return statistics.median(known) if known else None


def shown(value, form=str):
    return "—" if value is None else form(value)


def row(cells):
    return "| " + " | ".join(cells) + " |"


def failed(audit):
    return audit["scoreDisplayMode"] in SCORED and audit["score"] is not None \
        and audit["score"] < PASS


# What names a row of an audit's details, most telling first: an element, a console message,
# a file, a kind of issue.
ITEM_NAMES = ("description", "url", "scriptUrl", "issueType", "label")


def items(details):
    """What an audit's details name: its elements' snippets, messages, files or kinds."""
    names = []
    for item in (details or {}).get("items", []):
        if item.get("type") in ("table", "list"):  # a list of tables: their items
            found = items(item)
        else:
            found = [(item.get("node") or {}).get("snippet"),
                     *(item.get(key) for key in ITEM_NAMES),
                     (item.get("sourceLocation") or {}).get("url")]
            found = [name for name in found if isinstance(name, str)][:1]
        names += [name for name in found if name not in names]
    return names


def code(text, limit=120):
    """`text` as Markdown inline code, cut to `limit` characters."""
    text = " ".join(str(text).split())
    if len(text) > limit:
        text = text[:limit - 1] + "…"
    fence = "``" if "`" in text else "`"
    return f"{fence} {text} {fence}" if fence == "``" else f"`{text}`"


def failures(results, category):
    """Every audit of `category` that failed in any run, in the category's order: its id, title,
    in how many runs it failed, its values in those runs and the elements it names."""
    found = {}
    for result in results:
        for ref in result["categories"][category]["auditRefs"]:
            # Metrics are tabled on their own; hidden audits Lighthouse's report leaves out.
            if ref.get("group") in ("metrics", "hidden"):
                continue
            audit = result["audits"][ref["id"]]
            if not failed(audit):
                continue
            entry = found.setdefault(ref["id"], {"title": audit["title"], "runs": 0,
                                                 "values": [], "items": []})
            entry["runs"] += 1
            if audit.get("displayValue"):
                entry["values"].append(audit["displayValue"])
            entry["items"] += [i for i in items(audit.get("details")) if i not in entry["items"]]
    return found


def main_thread(result):
    """Where one run's main-thread time went, and its longest tasks: what the blocking time and
    the performance score stand on."""
    work = result["audits"]["mainthread-work-breakdown"]
    kinds = (work.get("details") or {}).get("items", [])[:4]
    tasks = (result["audits"]["long-tasks"].get("details") or {}).get("items", [])[:SHOWN_TASKS]
    line = f"Main thread in the run of the median score: {work.get('displayValue', '—')} of work"
    if kinds:
        line += " (" + ", ".join(f"{k['groupLabel']} {seconds(k['duration'])}" for k in kinds) + ")"
    if tasks:
        line += "; longest tasks: " + ", ".join(
            f"{seconds(t['duration'])} at {seconds(t['startTime'])}"
            + (f" ({urllib.parse.urlsplit(t['url']).path})" if "://" in t["url"] else "")
            for t in tasks)
    return line


def largest_paint(result):
    """One run's largest contentful paint: its element, and where its time went when this
    Lighthouse can tell (its phases)."""
    details = result["audits"]["largest-contentful-paint-element"].get("details") or {}
    element = items(details)[:1]
    if not element:
        return None
    line = f"Largest contentful paint in the run of the median score: {code(element[0])}"
    for table in details.get("items", []):
        phases = [p for p in table.get("items", []) if "phase" in p]
        if phases:
            line += "; " + ", ".join(f"{p['phase']} {seconds(p['timing'])}" for p in phases)
    return line


def report(results):
    runs = len(results)
    heads = [f"run {i + 1}" for i in range(runs)]
    lines = [row(["category", *heads, "median"]), row(["---"] * (runs + 2))]
    for category, title in CATEGORIES:
        scores = [score(r, category) for r in results]
        lines.append(row([title, *(shown(s) for s in scores),
                          f"**{shown(median(scores), lambda m: f'{m:g}')}**"]))
    lines += ["", row(["metric", *heads, "median"]), row(["---"] * (runs + 2))]
    for audit, title, form in METRICS:
        values = [r["audits"][audit].get("numericValue") for r in results]
        lines.append(row([title, *(shown(v, form) for v in values), shown(median(values), form)]))
    weights = [r["audits"]["total-byte-weight"].get("numericValue") for r in results]
    lines += ["", "Bytes transferred (median): "
              + shown(median(weights), lambda b: f"{b / 1e3:,.0f} kB")]
    middle = sorted(results, key=lambda r: score(r, "performance") or 0)[(runs - 1) // 2]
    lcp = largest_paint(middle)
    if lcp:
        lines += ["", lcp]
    for category, title in CATEGORIES:
        found = failures(results, category)
        lines += ["", f"**{title}**: " + ("no audit failed" if not found else "failed audits")]
        if category == "performance":
            lines.append(f"- {main_thread(middle)}")
        for audit, entry in found.items():
            values = " / ".join(dict.fromkeys(entry["values"]))
            lines.append(f"- `{audit}` {entry['title']} ({entry['runs']}/{runs} runs"
                         + (f"; {values}" if values else "") + ")")
            lines += [f"  - {code(i)}" for i in entry["items"][:SHOWN_ITEMS]]
            if len(entry["items"]) > SHOWN_ITEMS:
                lines.append(f"  - and {len(entry['items']) - SHOWN_ITEMS} more")
    # Audits Lighthouse could not compute (its trace reader against a newer Chromium's trace,
    # for one) neither passed nor failed: grouped by the error at their root, which a chain of
    # gatherers repeats each in its own words.
    errors = {}
    for result in results:
        for audit in result["audits"].values():
            if audit["scoreDisplayMode"] == "error":
                cause = re.split(r"(?:error|exception): ", audit.get("errorMessage", ""))[-1]
                errors.setdefault(cause, {}).setdefault(audit["id"], 0)
                errors[cause][audit["id"]] += 1
    if errors:
        lines += ["", "**Not run** (Lighthouse's own error)"]
        for cause, audits in errors.items():
            lines.append(f"- {code(cause)}: " + ", ".join(
                f"`{audit}` ({count}/{runs} runs)" for audit, count in audits.items()))
    warnings = list(dict.fromkeys(w for r in results for w in r.get("runWarnings", [])))
    failed_runs = [r["runtimeError"]["message"] for r in results if r.get("runtimeError")]
    if warnings or failed_runs:
        lines += ["", "Lighthouse said:"] + [f"- {w}" for w in failed_runs + warnings]
    return "\n".join(lines)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("site", nargs="?", default=os.path.join(ROOT, "build", "web"))
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--reports", default=os.path.join(ROOT, "build", "lighthouse", "reports"))
    parser.add_argument("--lighthouse", default=DEFAULT_VERSION, metavar="VERSION")
    args = parser.parse_args()
    if args.runs < 1:
        parser.error("--runs takes 1 or more")
    if not os.path.isfile(os.path.join(args.site, "index.html")):
        sys.exit(f"lighthouse.py: no index.html in {args.site} (scripts/build-web.sh builds one)")
    if not os.access(CHROME, os.X_OK):
        sys.exit(f"lighthouse.py: no {CHROME} (scripts/install-deps.sh --web installs it)")
    command = lighthouse(os.path.join(ROOT, "build", "lighthouse", args.lighthouse),
                         args.lighthouse)
    os.makedirs(args.reports, exist_ok=True)
    server, root = serve(os.path.abspath(args.site))
    # The page by its file's name: the test server answers a folder's address with its
    # index.html as is, where a static host serves the file's compressed copy.
    url = root + "index.html"
    try:
        failure = start_failure(url)
        if failure:
            print(f"lighthouse.py: the page did not start: {failure}", file=sys.stderr)
        results = []
        for i in range(args.runs):
            path = os.path.join(args.reports, f"run-{i + 1}.json")
            print(f"Lighthouse {args.lighthouse}, run {i + 1} of {args.runs}: {path}",
                  file=sys.stderr)
            results.append(run(command, url, path))
    finally:
        server.shutdown()
    # From Chromium itself: the user agent it gives pages keeps only the major version.
    chromium = subprocess.run([CHROME, "--version"], capture_output=True, text=True).stdout
    print(f"Lighthouse {results[0]['lighthouseVersion']}, default mobile run, "
          f"{' '.join(chromium.split()[:2]) or CHROME}, the site served compressed from "
          f"127.0.0.1, {args.runs} run{'s' if args.runs > 1 else ''}; this machine's speed as "
          f"Lighthouse rates it (its benchmark index, median): "
          f"{statistics.median(r['environment']['benchmarkIndex'] for r in results):.0f}\n")
    if failure:
        print(f"**The page did not start** in Chromium before these runs; what it showed: "
              f"{code(failure, 300)}. The scores below are its failure page's.\n")
    print(report(results))


if __name__ == "__main__":
    main()
