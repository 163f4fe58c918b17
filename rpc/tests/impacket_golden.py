"""Our NDR encoding of sample values of every record and list of RpcMain
against impacket's encoding of the same values, byte for byte (a referent id
may differ where both are non-zero: impacket numbers them at random);
impacket decodes our bytes to the same values, and we decode impacket's bytes
to ours. The impacket structures are built from the member kinds that
rpcmain_peer describes."""
import json
import subprocess
import sys

from impacket_types import ImpacketTypes, to_ndr, from_ndr
from peers import Checks

check = Checks()


def differences_are_referents(ours, theirs):
    if len(ours) != len(theirs):
        return False
    for at in range(0, len(ours), 1):
        if ours[at] != theirs[at]:
            word = at - at % 4
            mine = int.from_bytes(ours[word:word + 4], "little")
            other = int.from_bytes(theirs[word:word + 4], "little")
            if not (mine >= 0x00020000 and (mine - 0x00020000) % 4 == 0 and other != 0):
                return False
    return True


def main(peer):
    description = json.loads(subprocess.check_output([peer, "describe"]))
    types = ImpacketTypes(description)
    samples = [json.loads(line) for line in subprocess.check_output([peer, "samples"]).splitlines()]
    check("every record of the interface is described", sum(1 for n in description if not n.startswith("L:")) == 70)
    theirs_all = []
    for sample in samples:
        name = "%s (%s)" % (sample["type"], sample["shape"])
        ours = bytes.fromhex(sample["hex"])
        call_class = types.call_class(sample["type"])
        call = call_class()
        call["v"] = to_ndr(types, sample["type"], sample["value"], top=True)
        theirs = call.getData()
        check(name + ": impacket encodes the same bytes", differences_are_referents(ours, theirs))
        decoded = call_class(ours)
        check(name + ": impacket decodes our bytes to the values",
              from_ndr(types, sample["type"], decoded["v"], top=True) == sample["value"])
        theirs_all.append((sample, theirs))
    ours_decoding = subprocess.run([peer, "decode"], input="".join(
        "%s %s\n" % (s["type"], t.hex()) for s, t in theirs_all), capture_output=True, text=True, check=True)
    for (sample, _), line in zip(theirs_all, ours_decoding.stdout.splitlines()):
        check("%s (%s): we decode impacket's bytes to the values" % (sample["type"], sample["shape"]),
              json.loads(line) == sample["value"])
    check("we decoded every sample", len(ours_decoding.stdout.splitlines()) == len(theirs_all))
    return check.exit_code()


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
