"""What an agent's author would otherwise embed, behind the two calls that the benchmark makes."""

import re
import sqlite3

import xapian

TOP = 20


def words_of(query):
    return re.findall(r"[a-z0-9]+", query.lower())


class Fts5:
    """One commit a row without a device flush: like Vesk, it survives a kill."""

    def __init__(self, directory):
        self.connection = sqlite3.connect(directory / "fts5.db", isolation_level=None)
        self.connection.execute("pragma journal_mode=wal")
        self.connection.execute("pragma synchronous=off")
        self.connection.execute("create virtual table memory using fts5(text, tags)")

    def store(self, entry):
        self.connection.execute("insert into memory values (?, ?)", (entry.text, " ".join(entry.tags)))

    def query(self, query):
        match = " OR ".join(f'"{word}"' for word in words_of(query))
        return self.connection.execute(
            "select text from memory where memory match ? order by rank limit ?", (match, TOP)
        ).fetchall()


class Xapian:
    def __init__(self, directory, entries):
        path = str(directory / "xapian")
        writable = xapian.WritableDatabase(path, xapian.DB_CREATE)
        terms = xapian.TermGenerator()
        for entry in entries:
            document = xapian.Document()
            document.set_data(entry.text)
            terms.set_document(document)
            terms.index_text_without_positions(entry.text)
            for tag in entry.tags:
                document.add_boolean_term(f"K{tag}")
            writable.add_document(document)
        writable.close()
        self.enquire = xapian.Enquire(xapian.Database(path))

    def query(self, query):
        self.enquire.set_query(xapian.Query(xapian.Query.OP_OR, words_of(query)))
        return [match.document.get_data() for match in self.enquire.get_mset(0, TOP)]
