"""The few Xlib calls the program benchmark needs, through ctypes (no Python X binding is installed).

Finds the program's windows, tells whether its tray icon is mapped, and measures how long the
program takes to answer _NET_WM_PING, which a window manager sends to see whether a program hangs.
"""

import ctypes
import ctypes.util
import time

_x = ctypes.CDLL(ctypes.util.find_library("X11"))

Window = ctypes.c_ulong
Atom = ctypes.c_ulong


class _ClassHint(ctypes.Structure):
    _fields_ = [("res_name", ctypes.c_void_p), ("res_class", ctypes.c_void_p)]


class _Attributes(ctypes.Structure):
    _fields_ = [
        ("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int),
        ("border_width", ctypes.c_int), ("depth", ctypes.c_int), ("visual", ctypes.c_void_p),
        ("root", Window), ("c_class", ctypes.c_int), ("bit_gravity", ctypes.c_int),
        ("win_gravity", ctypes.c_int), ("backing_store", ctypes.c_int),
        ("backing_planes", ctypes.c_ulong), ("backing_pixel", ctypes.c_ulong),
        ("save_under", ctypes.c_int), ("colormap", ctypes.c_ulong), ("map_installed", ctypes.c_int),
        ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
        ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
        ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p),
    ]


class _ClientMessage(ctypes.Structure):
    _fields_ = [
        ("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
        ("display", ctypes.c_void_p), ("window", Window), ("message_type", Atom),
        ("format", ctypes.c_int), ("data", ctypes.c_long * 5),
    ]


class _Event(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("client", _ClientMessage), ("pad", ctypes.c_long * 24)]


_ErrorHandler = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
# Windows come and go while the tree is walked; the default handler would end the benchmark.
_ignore_errors = _ErrorHandler(lambda display, error: 0)

_x.XOpenDisplay.restype = ctypes.c_void_p
_x.XOpenDisplay.argtypes = [ctypes.c_char_p]
_x.XDefaultRootWindow.restype = Window
_x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
_x.XInternAtom.restype = Atom
_x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
_x.XQueryTree.argtypes = [ctypes.c_void_p, Window, ctypes.POINTER(Window), ctypes.POINTER(Window),
                          ctypes.POINTER(ctypes.POINTER(Window)), ctypes.POINTER(ctypes.c_uint)]
_x.XGetClassHint.argtypes = [ctypes.c_void_p, Window, ctypes.POINTER(_ClassHint)]
_x.XGetWindowAttributes.argtypes = [ctypes.c_void_p, Window, ctypes.POINTER(_Attributes)]
_x.XTranslateCoordinates.argtypes = [ctypes.c_void_p, Window, Window, ctypes.c_int, ctypes.c_int,
                                     ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int),
                                     ctypes.POINTER(Window)]
_x.XGetWMProtocols.argtypes = [ctypes.c_void_p, Window, ctypes.POINTER(ctypes.POINTER(Atom)),
                               ctypes.POINTER(ctypes.c_int)]
_x.XSendEvent.argtypes = [ctypes.c_void_p, Window, ctypes.c_int, ctypes.c_long,
                          ctypes.POINTER(_Event)]
_x.XSelectInput.argtypes = [ctypes.c_void_p, Window, ctypes.c_long]
_x.XPending.argtypes = [ctypes.c_void_p]
_x.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(_Event)]
_x.XFlush.argtypes = [ctypes.c_void_p]
_x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
_x.XFree.argtypes = [ctypes.c_void_p]
_x.XCloseDisplay.argtypes = [ctypes.c_void_p]
_x.XSetErrorHandler(_ignore_errors)

_CLIENT_MESSAGE = 33
_IS_VIEWABLE = 2
# Qt answers a ping to the root window with StructureNotify and SubstructureRedirect.
_STRUCTURE_NOTIFY = 1 << 17


class Display:
    def __init__(self):
        self._d = _x.XOpenDisplay(None)
        if not self._d:
            raise RuntimeError("cannot open the X display")
        self.root = _x.XDefaultRootWindow(self._d)
        self._protocols = _x.XInternAtom(self._d, b"WM_PROTOCOLS", 0)
        self._ping = _x.XInternAtom(self._d, b"_NET_WM_PING", 0)
        self._serial = 0
        _x.XSelectInput(self._d, self.root, _STRUCTURE_NOTIFY)

    def close(self):
        _x.XCloseDisplay(self._d)

    def _children(self, window):
        root, parent = Window(), Window()
        children = ctypes.POINTER(Window)()
        count = ctypes.c_uint()
        if not _x.XQueryTree(self._d, window, ctypes.byref(root), ctypes.byref(parent),
                             ctypes.byref(children), ctypes.byref(count)):
            return []
        found = [children[i] for i in range(count.value)]
        if children:
            _x.XFree(children)
        return found

    def _instance(self, window):
        hint = _ClassHint()
        if not _x.XGetClassHint(self._d, window, ctypes.byref(hint)):
            return None
        name = ctypes.string_at(hint.res_name) if hint.res_name else None
        for text in (hint.res_name, hint.res_class):
            if text:
                _x.XFree(text)
        return name

    def windows_of(self, instance=b"tamboro"):
        """Every window of the tree whose class hint names the program."""
        found, todo = [], [self.root]
        while todo:
            window = todo.pop()
            for child in self._children(window):
                if self._instance(child) == instance:
                    found.append(child)
                todo.append(child)
        return found

    def tray_icon_mapped(self):
        """Whether a small viewable window of ours sits away from the corner: the docked icon."""
        for window in self.windows_of():
            attributes = _Attributes()
            if not _x.XGetWindowAttributes(self._d, window, ctypes.byref(attributes)):
                continue
            if attributes.map_state != _IS_VIEWABLE:
                continue
            if not (4 < attributes.width < 64 and 4 < attributes.height < 64):
                continue
            x, y, child = ctypes.c_int(), ctypes.c_int(), Window()
            _x.XTranslateCoordinates(self._d, window, self.root, 0, 0, ctypes.byref(x),
                                     ctypes.byref(y), ctypes.byref(child))
            if x.value > 0 or y.value > 0:
                return True
        return False

    def pingable_window(self):
        """A window of ours that says it answers _NET_WM_PING, or None."""
        for window in self.windows_of():
            protocols = ctypes.POINTER(Atom)()
            count = ctypes.c_int()
            if not _x.XGetWMProtocols(self._d, window, ctypes.byref(protocols), ctypes.byref(count)):
                continue
            atoms = [protocols[i] for i in range(count.value)]
            _x.XFree(protocols)
            if self._ping in atoms:
                return window
        return None

    def send_ping(self, window):
        self._serial += 1
        event = _Event()
        event.client.type = _CLIENT_MESSAGE
        event.client.window = window
        event.client.message_type = self._protocols
        event.client.format = 32
        event.client.data[0] = self._ping
        event.client.data[1] = self._serial
        event.client.data[2] = window
        _x.XSendEvent(self._d, window, 0, 0, ctypes.byref(event))
        _x.XFlush(self._d)
        return self._serial

    def answered_pings(self):
        """The serials of the pings answered since the last call."""
        answered = []
        event = _Event()
        while _x.XPending(self._d):
            _x.XNextEvent(self._d, ctypes.byref(event))
            if (event.type == _CLIENT_MESSAGE and event.client.message_type == self._protocols
                    and event.client.data[0] == self._ping):
                answered.append(event.client.data[1])
        return answered


def wait_for(condition, limit, step=0.002):
    """Polls until the condition holds; the time it took, or None after the limit."""
    start = time.monotonic()
    while time.monotonic() - start < limit:
        if condition():
            return time.monotonic() - start
        time.sleep(step)
    return None
