#!/usr/bin/python3
"""Reads a DXF file with ezdxf and runs its audit.

Prints the release and one line "ERROR code message" per error that the
audit finds, then "ERRORS n". Exit status 2 when ezdxf cannot read the file,
3 when ezdxf is missing.
"""
import sys

try:
    import ezdxf
except ImportError as missing:
    print(missing, file=sys.stderr)
    sys.exit(3)


def main(path):
    try:
        doc = ezdxf.readfile(path)
    except (IOError, ezdxf.DXFError) as error:
        print(error, file=sys.stderr)
        return 2
    print("RELEASE", doc.dxfversion)
    auditor = doc.audit()
    for error in auditor.errors:
        print("ERROR", error.code, error.message)
    print("ERRORS", len(auditor.errors))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
