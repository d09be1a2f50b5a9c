#!/usr/bin/env python3
"""The manual as a newcomer meets it: the README keeps the two commands at its top and
points to the reference files in docs/, and every link in README.md and docs/*.md leads
to a file (and heading) that exists."""
import pathlib
import re
import sys

root = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parents[2]
failures = []


def anchor_of(heading):
    # Headings become anchors as the usual Markdown viewers make them: lower case, spaces
    # to hyphens, punctuation other than hyphens and underscores dropped.
    text = heading.strip().lower()
    text = re.sub(r"[^\w\- ]", "", text)
    return text.replace(" ", "-")


def anchors(path):
    # Headings, and the anchors a paragraph names for itself (<a id="...">).
    text = path.read_text(encoding="utf-8")
    found = {anchor_of(m.group(1)) for m in re.finditer(r"^#+\s+(.*)$", text, re.M)}
    return found | set(re.findall(r'<a id="([^"]+)"', text))


readme = root / "README.md"
text = readme.read_text(encoding="utf-8")
lines = text.split("\n")

# The two commands stay at the top: the first code block, within the first 30 lines.
first_block = re.search(r"```[a-z]*\n(.*?)```", text, re.S)
if not first_block or "scripts/run.sh" not in first_block.group(1) or "scripts/test.sh" not in first_block.group(1):
    failures.append("README.md: the first code block must hold scripts/run.sh and scripts/test.sh")
elif text[: first_block.start()].count("\n") > 30:
    failures.append("README.md: the two commands are not at the top")

# The reference lives in docs/: every file there is reachable from the README.
docs = sorted((root / "docs").glob("*.md"))
if not docs:
    failures.append("docs/: no reference files")
for doc in docs:
    if f"docs/{doc.name}" not in text:
        failures.append(f"README.md does not link docs/{doc.name}")
if len(lines) > 150:
    failures.append(f"README.md has {len(lines)} lines: its reference sections belong in docs/")

# Every relative link resolves.
for md in [readme] + docs:
    # Code (a message quoted in backticks, a block) holds no links.
    prose = re.sub(r"```.*?```", "", md.read_text(encoding="utf-8"), flags=re.S)
    prose = re.sub(r"`[^`\n]*`", "", prose)
    for m in re.finditer(r"\]\(([^)\s]+)\)", prose):
        target = m.group(1)
        if re.match(r"[a-z]+:", target):
            continue
        file_part, _, anchor = target.partition("#")
        dest = (md.parent / file_part) if file_part else md
        if not dest.exists():
            failures.append(f"{md.relative_to(root)}: link to {target}: no such file")
        elif anchor and dest.suffix == ".md" and anchor not in anchors(dest):
            failures.append(f"{md.relative_to(root)}: link to {target}: no such heading")

for f in failures:
    print(f)
print(f"manual: {len(failures)} problem(s)")
sys.exit(1 if failures else 0)
