#!/usr/bin/env python3
"""Checks what a Windows program carries, by reading its PE file directly.

    check-exe.py PROGRAM.exe [PROGRAM.exe ...]

For each program:
  - a 64-bit Windows GUI program (no console window opens with it);
  - it imports only DLLs that come with Windows, so it runs without the
    MinGW runtime DLLs beside it;
  - its resources hold one icon group whose five images are 256, 128, 48,
    32 and 16 pixels square, each present as an icon resource;
  - its manifest (resource 1) asks to run as the invoking user.

Prints one line per program and exits 1 when any check fails.
"""
import struct
import sys

# DLLs that every Windows installation has. A runtime DLL of the compiler
# (libstdc++-6.dll, libgcc_s_seh-1.dll, libwinpthread-1.dll, zlib1.dll) is
# exactly what must not appear.
WINDOWS_DLLS = {
    "advapi32.dll", "comctl32.dll", "comdlg32.dll", "crypt32.dll", "d2d1.dll",
    "dwrite.dll", "dxgi.dll", "gdi32.dll", "imm32.dll", "kernel32.dll",
    "msvcrt.dll", "ole32.dll", "oleaut32.dll", "opengl32.dll", "rpcrt4.dll",
    "setupapi.dll", "shell32.dll", "shlwapi.dll", "user32.dll", "uuid.dll",
    "version.dll", "winhttp.dll", "wininet.dll", "winmm.dll", "ws2_32.dll",
    "wsock32.dll", "dwmapi.dll", "uxtheme.dll", "iphlpapi.dll", "netapi32.dll",
    "bcrypt.dll", "userenv.dll", "mpr.dll", "secur32.dll",
}
ICON_SIZES = [256, 128, 48, 32, 16]
RT_ICON, RT_GROUP_ICON, RT_MANIFEST = 3, 14, 24
IMAGE_SUBSYSTEM_WINDOWS_GUI = 2
PE32_PLUS = 0x20B


class PeFile:
    def __init__(self, data):
        self.data = data
        if data[:2] != b"MZ":
            raise ValueError("not an MZ executable")
        pe = struct.unpack_from("<I", data, 0x3C)[0]
        if data[pe:pe + 4] != b"PE\0\0":
            raise ValueError("no PE signature")
        (self.machine, sections, _, _, _, optional_size, _) = struct.unpack_from("<HHIIIHH", data, pe + 4)
        optional = pe + 24
        self.magic = struct.unpack_from("<H", data, optional)[0]
        if self.magic != PE32_PLUS:
            raise ValueError("not a 64-bit program")
        self.subsystem = struct.unpack_from("<H", data, optional + 68)[0]
        directories = optional + 112
        self.directory = [struct.unpack_from("<II", data, directories + 8 * i) for i in range(16)]
        self.sections = []
        table = optional + optional_size
        for i in range(sections):
            name, vsize, va, rawsize, rawptr = struct.unpack_from("<8sIIII", data, table + 40 * i)
            self.sections.append((va, max(vsize, rawsize), rawptr))

    def offset(self, rva):
        for va, size, raw in self.sections:
            if va <= rva < va + size:
                return raw + rva - va
        raise ValueError("address 0x%x is in no section" % rva)

    def cstring(self, rva):
        start = self.offset(rva)
        return self.data[start:self.data.index(b"\0", start)].decode("ascii")

    def imported_dlls(self):
        rva, size = self.directory[1]
        names = []
        pos = self.offset(rva)
        while True:
            entry = struct.unpack_from("<IIIII", self.data, pos)
            if entry == (0, 0, 0, 0, 0):
                return names
            names.append(self.cstring(entry[3]))
            pos += 20

    def resources(self):
        """{(type, id): bytes} for every resource with numeric type and id."""
        rva, size = self.directory[2]
        if size == 0:
            return {}
        base = self.offset(rva)
        found = {}

        def entries(directory):
            named, numbered = struct.unpack_from("<HH", self.data, base + directory + 12)
            for i in range(named + numbered):
                ident, target = struct.unpack_from("<II", self.data, base + directory + 16 + 8 * i)
                yield (None if ident & 0x80000000 else ident), target

        for rtype, t in entries(0):
            if rtype is None or not t & 0x80000000:
                continue
            for rid, n in entries(t & 0x7FFFFFFF):
                if rid is None or not n & 0x80000000:
                    continue
                for _, leaf in entries(n & 0x7FFFFFFF):
                    if leaf & 0x80000000:
                        continue
                    data_rva, data_size = struct.unpack_from("<II", self.data, base + leaf)
                    start = self.offset(data_rva)
                    found[(rtype, rid)] = self.data[start:start + data_size]
                    break
        return found


def icon_group(group):
    """[(pixels, icon id)] of a GRPICONDIR."""
    reserved, kind, count = struct.unpack_from("<HHH", group, 0)
    if reserved != 0 or kind != 1:
        raise ValueError("not an icon group")
    images = []
    for i in range(count):
        width, height, _, _, _, _, _, icon_id = struct.unpack_from("<BBBBHHIH", group, 6 + 14 * i)
        if width != height:
            raise ValueError("icon image %d is not square" % i)
        images.append((width or 256, icon_id))
    return images


def problems_of(path):
    with open(path, "rb") as f:
        pe = PeFile(f.read())
    problems = []
    if pe.subsystem != IMAGE_SUBSYSTEM_WINDOWS_GUI:
        problems.append("subsystem %d, not a Windows GUI program" % pe.subsystem)

    foreign = [dll for dll in pe.imported_dlls() if dll.lower() not in WINDOWS_DLLS]
    if foreign:
        problems.append("imports DLLs that are not part of Windows: " + ", ".join(foreign))

    resources = pe.resources()
    groups = [key for key in resources if key[0] == RT_GROUP_ICON]
    if len(groups) != 1:
        problems.append("%d icon groups, not one" % len(groups))
    else:
        images = icon_group(resources[groups[0]])
        sizes = [size for size, _ in images]
        if sorted(sizes, reverse=True) != ICON_SIZES:
            problems.append("icon sizes %s, not %s" % (sizes, ICON_SIZES))
        missing = [icon_id for _, icon_id in images if (RT_ICON, icon_id) not in resources]
        if missing:
            problems.append("icon group names missing icon images %s" % missing)

    manifest = resources.get((RT_MANIFEST, 1), b"").decode("utf-8", "replace")
    if not manifest:
        problems.append("no manifest (resource 1)")
    elif 'requestedExecutionLevel level="asInvoker"' not in manifest:
        problems.append("the manifest does not run the program as the invoking user")
    return problems


def main(paths):
    if not paths:
        print(__doc__.strip().splitlines()[2].strip(), file=sys.stderr)
        return 2
    failed = False
    for path in paths:
        try:
            problems = problems_of(path)
        except (OSError, ValueError, struct.error) as e:
            problems = ["unreadable: %s" % e]
        if problems:
            failed = True
            print("FAIL %s: %s" % (path, "; ".join(problems)))
        else:
            print("ok   %s: Windows GUI program, Windows DLLs only, icon %s, asInvoker manifest"
                  % (path, "/".join(str(s) for s in ICON_SIZES)))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
