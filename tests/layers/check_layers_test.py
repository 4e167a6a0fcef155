#!/usr/bin/env python3
"""The layer check over a small tree: it names exactly the includes that point the wrong way."""
import json
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
FIXTURE = os.path.join(HERE, "fixture")
CHECK = os.path.join(HERE, "..", "..", "scripts", "check-layers")

S = os.path.join(FIXTURE, "src")
QT = [os.path.join(FIXTURE, "qt6", "QtCore"), os.path.join(FIXTURE, "qt6", "QtWidgets")]
LOGIC = [S + "/core", S + "/filtering", S + "/statistics", S + "/app"]
# The include folders a build would pass, per source; statistics/forms lists filtering first.
SOURCES = {
    "core/unt_Bad.cpp": LOGIC,
    "filtering/unt_Filter.cpp": LOGIC,
    "filtering/forms/FltForm.cpp": LOGIC + QT,
    "statistics/unt_Stat.cpp": LOGIC,
    "statistics/unt_UsesTwin.cpp": LOGIC,
    "statistics/forms/StatForm.cpp": [S + "/filtering", S + "/statistics"] + QT,
    "plugins/common/unt_Sdk.cpp": LOGIC + QT,
    "plugins/someplugin/Dlg.cpp": LOGIC + QT,
}

EXPECTED = [
    "src/core/unt_Bad.cpp:3: includes src/filtering/unt_Filter.h (a higher layer)",
    "src/core/unt_Bad.cpp:4: logic includes the Qt header <QString>",
    "src/filtering/unt_Filter.cpp:3: includes src/app/unt_Main.h (a higher layer)",
    "src/plugins/common/unt_Sdk.cpp:1: logic includes the Qt header <QString>",
    "src/statistics/forms/StatForm.cpp:3: includes src/filtering/unt_Twin.h (a higher layer)",
    "src/statistics/unt_Stat.cpp:2: includes src/filtering/unt_Filter.h (a higher layer)",
]


def main():
    with tempfile.TemporaryDirectory() as build:
        cmds = []
        for rel, dirs in SOURCES.items():
            args = ["c++"] + [f"-I{d}" for d in dirs if "qt6" not in d]
            args += sum((["-isystem", d] for d in dirs if "qt6" in d), [])
            cmds.append({"directory": build, "file": os.path.join(S, rel), "arguments": args + ["-c", rel]})
        with open(os.path.join(build, "compile_commands.json"), "w") as f:
            json.dump(cmds, f)
        run = subprocess.run([sys.executable, CHECK, "--root", FIXTURE, "--build", build],
                             capture_output=True, text=True)
    got = sorted(l for l in run.stdout.splitlines() if l)
    ok = run.returncode == 1 and got == sorted(EXPECTED)
    if not ok:
        print("exit", run.returncode)
        print("got:\n  " + "\n  ".join(got))
        print("expected:\n  " + "\n  ".join(EXPECTED))
        return 1
    print("layer check names exactly the planted includes")
    return 0


if __name__ == "__main__":
    sys.exit(main())
