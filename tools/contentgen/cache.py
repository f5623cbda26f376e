"""Made outputs kept by what they were made from, so a run makes again only what an edit
touched. Each output keeps one entry, under its own name: a file named by the digest of the
generator's own code and the inputs the output was made of, holding its bytes. Keeping a new
entry drops the one before, so the cache stays the size of what it holds. Writing is atomic
(a temporary file renamed), so runs side by side at worst make the same entry twice; a cache
that cannot be written to is only a slower run."""

import hashlib
import os
import sys
import tempfile

PACKAGE = os.path.dirname(os.path.abspath(__file__))


def code_digest():
    """A digest of every module of the generator: any change of the code makes everything again."""
    h = hashlib.sha256()
    for name in sorted(os.listdir(PACKAGE)):
        if name.endswith(".py"):
            h.update(name.encode("utf-8") + b"\0")
            with open(os.path.join(PACKAGE, name), "rb") as f:
                h.update(f.read())
    return h.hexdigest()


class Cache:
    def __init__(self, folder):
        self.folder = folder
        self.code = code_digest()
        self.writable = True

    def key(self, *parts):
        h = hashlib.sha256(self.code.encode("ascii"))
        for p in parts:
            h.update(b"\0" + (p if isinstance(p, bytes) else str(p).encode("utf-8")))
        return h.hexdigest()

    def _folder_of(self, name):
        return os.path.join(self.folder, *name.split("/"))

    def get(self, name, key):
        """The bytes kept for `name` under `key`, or None."""
        try:
            with open(os.path.join(self._folder_of(name), key), "rb") as f:
                return f.read()
        except OSError:
            return None

    def put(self, name, key, data):
        if not self.writable:
            return
        folder = self._folder_of(name)
        try:
            os.makedirs(folder, exist_ok=True)
            fd, tmp = tempfile.mkstemp(dir=folder, prefix=".new-")
            with os.fdopen(fd, "wb") as f:
                f.write(data)
            os.replace(tmp, os.path.join(folder, key))
            for other in os.listdir(folder):
                if other != key and not other.startswith(".new-"):
                    os.remove(os.path.join(folder, other))
        except OSError as e:
            self.writable = False
            print("generate-content: the cache %s cannot be written (%s); this run keeps nothing" % (self.folder, e),
                  file=sys.stderr)
