#!/usr/bin/python3
"""DXF files read by ezdxf, each on its own: it must open and pass the audit without an error
or a fix, and hold at least one closed polyline (a tooth outline) in model space.

Usage: dxf_files_check.py FILE...
Prints one line per fault, naming the file; exits 1 when any file has a fault.
"""
import sys

import ezdxf


def faults_of(path):
    try:
        doc = ezdxf.readfile(path)
    except (IOError, ezdxf.DXFError) as error:
        return [f"ezdxf cannot read it: {error}"]
    faults = []
    auditor = doc.audit()
    if auditor.has_errors or auditor.has_fixes:
        faults.append(f"audit: {len(auditor.errors)} errors, {len(auditor.fixes)} fixes")
    outlines = [e for e in doc.modelspace() if e.dxftype() == "POLYLINE" and e.is_closed]
    if not outlines:
        faults.append("no closed outline in model space")
    return faults


def main():
    bad = 0
    for path in sys.argv[1:]:
        faults = faults_of(path)
        for text in faults:
            print(f"{path}: {text}")
        bad += 1 if faults else 0
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
