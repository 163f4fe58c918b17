"""impacket NDR structures built from rpcmain_peer's description of a record
or list (member kinds in wire order), and the conversion of sample values
(JSON as the peer writes them) to and from them."""
import importlib.util
import re
import sys


def _zero_padding_ndr():
    """impacket fills alignment padding with marker bytes (0xaa, 0xbf, ...);
    padding content is free in NDR and ours is zero. Loaded with zero filler,
    impacket's encoding can be compared with ours byte for byte."""
    spec = importlib.util.find_spec("impacket.dcerpc.v5.ndr")
    source = open(spec.origin, encoding="utf-8").read()
    source = re.sub(r"b'\\x[0-9a-fA-F]{2}' ?\* ?", lambda _: "b'\\x00'*", source)
    module = importlib.util.module_from_spec(spec)
    sys.modules[spec.name] = module
    exec(compile(source, spec.origin, "exec"), module.__dict__)


_zero_padding_ndr()

from impacket.dcerpc.v5.ndr import (NDRSTRUCT, NDRPOINTER, NDRUniConformantArray, NDRLONG, NDRBOOLEAN,
                                    NDRDOUBLEFLOAT, NDRHYPER, NDRUSMALL, NDRCALL, NULL)
from impacket.dcerpc.v5.dtypes import LPWSTR, LPSTR

PLAIN = {"int32": NDRLONG, "boolean": NDRBOOLEAN, "double": NDRDOUBLEFLOAT, "int64": NDRHYPER, "byte": NDRUSMALL}
PACKED = {"int32": "<l", "byte": "B", "double": "<d", "int64": "<q"}


def safe(name):
    return name.replace(":", "_")


class ImpacketTypes:
    def __init__(self, description):
        self.description = description
        self.classes = {}

    def _made(self, key, make):
        if key not in self.classes:
            self.classes[key] = make()
        return self.classes[key]

    def kind_class(self, kind):
        if isinstance(kind, str):
            return {"text": LPWSTR, "text8": LPSTR}.get(kind) or PLAIN[kind]
        return self.list_pointer(kind[1]) if kind[0] == "list" else self.record(kind[1])

    def record(self, name):
        return self._made("R" + name, lambda: type("R_" + name, (NDRSTRUCT,), {"structure": tuple(
            ("m%d" % i, self.kind_class(kind)) for i, kind in enumerate(self.description[name]))}))

    def list_struct(self, name):
        def make():
            kind = self.description[name][0]
            item = PACKED[kind] if isinstance(kind, str) and kind in PACKED else self.kind_class(kind)
            array = type("A_" + safe(name), (NDRUniConformantArray,), {"item": item})
            return type("S_" + safe(name), (NDRSTRUCT,), {"structure": (("count", NDRLONG), ("items", array))})
        return self._made("S" + name, make)

    def list_pointer(self, name):
        return self._made("P" + name, lambda: type("P_" + safe(name), (NDRPOINTER,), {
            "referent": (("Data", self.list_struct(name)),)}))

    def call_class(self, name):
        """A parameter list of one value: a record by reference, or a list
        behind a unique pointer."""
        field = self.list_pointer(name) if name.startswith("L:") else self.record(name)
        return self._made("C" + name, lambda: type("C_" + safe(name), (NDRCALL,), {"structure": (("v", field),)}))


def to_ndr(types, name, value, top=False):
    """An impacket value of the record or list `name` from its JSON value."""
    if name.startswith("L:"):
        kind = types.description[name][0]
        struct = types.list_struct(name)()
        struct["count"] = len(value)
        struct["items"] = [value_to_ndr(types, kind, item, in_array=True) for item in value]
        return struct
    record = types.record(name)()
    for i, kind in enumerate(types.description[name]):
        record["m%d" % i] = value_to_ndr(types, kind, value[i])
    return record


def value_to_ndr(types, kind, value, in_array=False):
    if isinstance(kind, list):
        if value is None:
            return NULL
        if kind[0] == "record":
            return to_ndr(types, kind[1], value)
        pointer = types.list_pointer(kind[1])()
        pointer["Data"] = to_ndr(types, kind[1], value)
        return pointer if in_array else pointer["Data"]
    if kind in ("text", "text8"):
        text = NULL if value is None else (value + "\x00" if kind == "text" else bytes.fromhex(value["hex"]) + b"\x00")
        if in_array and text is not NULL:
            pointer = (LPWSTR if kind == "text" else LPSTR)()
            pointer["Data"] = text
            return pointer
        return text
    return value


def from_ndr(types, name, obj, top=False):
    """The JSON value of an impacket record or list."""
    if name.startswith("L:"):
        if isinstance(obj, NDRPOINTER):
            if obj["ReferentID"] == 0:
                return None
            obj = obj.fields["Data"]
        kind = types.description[name][0]
        return [value_from_ndr(types, kind, item) for item in obj["items"]]
    return [value_from_ndr(types, kind, obj.fields["m%d" % i]) for i, kind in enumerate(types.description[name])]


def value_from_ndr(types, kind, obj):
    if isinstance(kind, list):
        if kind[0] == "record":
            return from_ndr(types, kind[1], obj)
        if obj["ReferentID"] == 0:
            return None
        return from_ndr(types, kind[1], obj.fields["Data"])
    if kind in ("text", "text8"):
        if obj["ReferentID"] == 0:
            return None
        data = obj.fields["Data"].fields["Data"]
        if kind == "text":
            return data.decode("utf-16le").rstrip("\x00")
        return {"hex": data.rstrip(b"\x00").hex()}
    if isinstance(obj, (int, float)):
        value = obj
    else:
        value = obj["Data"]
    if kind == "boolean":
        return bool(value)
    if kind == "double":
        return float(value)
    return value
