"""Made outputs kept by what they were made from, so a run makes again only what an edit
touched. A key is a digest of the generator's own code and the inputs an output is made of;
an entry is its bytes. Writing is atomic (a temporary file renamed), so runs side by side
at worst make the same entry twice."""

import hashlib
import os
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
        self.hits = 0
        self.misses = 0

    def key(self, *parts):
        h = hashlib.sha256(self.code.encode("ascii"))
        for p in parts:
            h.update(b"\0" + (p if isinstance(p, bytes) else str(p).encode("utf-8")))
        return h.hexdigest()

    def _file(self, key):
        return os.path.join(self.folder, key[:2], key)

    def get(self, key):
        try:
            with open(self._file(key), "rb") as f:
                data = f.read()
        except OSError:
            self.misses += 1
            return None
        self.hits += 1
        return data

    def put(self, key, data):
        path = self._file(key)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        fd, tmp = tempfile.mkstemp(dir=os.path.dirname(path))
        with os.fdopen(fd, "wb") as f:
            f.write(data)
        os.replace(tmp, path)
