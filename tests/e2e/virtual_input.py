#!/usr/bin/env python3
"""A keyboard and a pointer for a wlroots compositor with no input devices (headless sway).

Both stay as long as this runs, as real devices do: a compositor may move the keyboard focus
when a keyboard comes or goes. It reads commands on standard input, one a line, and answers
"ok" once the compositor has taken each:
  key NAME        presses and releases one key (Escape, Return, Down, a ... z)
  text LETTERS    types the letters a ... z
The pointer is moved and clicked with sway's own "seat - cursor" commands.
"""
import os
import socket
import struct
import sys

KEYS = ["Escape", "Return", "Down", "Up"] + [chr(c) for c in range(ord("a"), ord("z") + 1)]


def keymap():
    codes = "".join(f"<K{i}> = {i + 9};" for i in range(len(KEYS)))
    symbols = "".join(f"key <K{i}> {{[{name}]}};" for i, name in enumerate(KEYS))
    return (
        "xkb_keymap {\n"
        f'xkb_keycodes "k" {{ minimum = 8; maximum = {len(KEYS) + 9}; {codes} }};\n'
        'xkb_types "t" { include "complete" };\n'
        'xkb_compatibility "c" { include "complete" };\n'
        f'xkb_symbols "s" {{ {symbols} }};\n'
        "};\n"
    ).encode() + b"\0"


class Wayland:
    def __init__(self):
        path = os.path.join(os.environ["XDG_RUNTIME_DIR"], os.environ.get("WAYLAND_DISPLAY", "wayland-0"))
        self.sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.sock.connect(path)
        self.buf = b""
        self.next_id = 2
        self.globals = {}

    def new_id(self):
        self.next_id += 1
        return self.next_id - 1

    def send(self, obj, opcode, payload=b"", fds=()):
        data = struct.pack("<II", obj, ((8 + len(payload)) << 16) | opcode) + payload
        if fds:
            self.sock.sendmsg([data], [(socket.SOL_SOCKET, socket.SCM_RIGHTS, struct.pack(f"<{len(fds)}i", *fds))])
        else:
            self.sock.sendall(data)

    def roundtrip(self, on_event=None):
        callback = self.new_id()
        self.send(1, 0, struct.pack("<I", callback))  # wl_display.sync
        while True:
            while len(self.buf) >= 8:
                obj, word = struct.unpack_from("<II", self.buf)
                size, opcode = word >> 16, word & 0xFFFF
                if len(self.buf) < size:
                    break
                body, self.buf = self.buf[8:size], self.buf[size:]
                if obj == 1 and opcode == 0:
                    sys.exit("wayland error: " + repr(body))
                if obj == callback and opcode == 0:
                    return
                if on_event:
                    on_event(obj, opcode, body)
            chunk = self.sock.recv(65536)
            if not chunk:
                sys.exit("the compositor went away")
            self.buf += chunk


def string(text):
    data = text.encode() + b"\0"
    return struct.pack("<I", len(data)) + data + b"\0" * (-len(data) % 4)


def main():
    wl = Wayland()
    registry = wl.new_id()
    wl.send(1, 1, struct.pack("<I", registry))  # wl_display.get_registry

    def on_global(obj, opcode, body):
        if obj == registry and opcode == 0:
            name, length = struct.unpack_from("<II", body)
            interface = body[8:8 + length - 1].decode()
            wl.globals.setdefault(interface, name)

    wl.roundtrip(on_global)

    def bind(interface, version):
        if interface not in wl.globals:
            sys.exit(f"the compositor offers no {interface}")
        obj = wl.new_id()
        wl.send(registry, 0, struct.pack("<I", wl.globals[interface]) + string(interface) + struct.pack("<II", version, obj))
        return obj

    seat = bind("wl_seat", 1)
    pointers = bind("zwlr_virtual_pointer_manager_v1", 1)
    keyboards = bind("zwp_virtual_keyboard_manager_v1", 1)
    wl.send(pointers, 0, struct.pack("<II", 0, wl.new_id()))  # create_virtual_pointer
    keyboard = wl.new_id()
    wl.send(keyboards, 0, struct.pack("<II", seat, keyboard))  # create_virtual_keyboard
    text = keymap()
    fd = os.memfd_create("keymap")
    os.write(fd, text)
    wl.send(keyboard, 0, struct.pack("<II", 1, len(text)), [fd])  # keymap(xkb_v1, fd, size)
    os.close(fd)
    wl.roundtrip()
    print("ready", flush=True)

    clock = 0
    for line in sys.stdin:
        command, _, argument = line.strip().partition(" ")
        names = [argument] if command == "key" else list(argument) if command == "text" else None
        if names is None or any(name not in KEYS for name in names):
            print(f"unknown: {line.strip()}", flush=True)
            continue
        for name in names:
            for state in (1, 0):
                clock += 10
                wl.send(keyboard, 1, struct.pack("<III", clock, KEYS.index(name) + 1, state))
        wl.roundtrip()
        print("ok", flush=True)


main()
