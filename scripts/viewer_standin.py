#!/usr/bin/env python3
"""A stand-in for the viewer web application, as far as a release run asks it:
ping, the database connection, the model, the take-in with its progress, the
event log and the deletion of a publication with its progress; each request
line is added to the requests file when one is given. Like the viewer, it keeps the job's model (PubInfo.xml's model
element) in table Model of the SQLite publication database of publish.xml.
It answers on a free loopback port, writes the port into the file given and
serves until it is stopped. A real viewer takes its place through WebServer
and WebPort in publish.xml.
It answers HTTP/1.0 itself, one request a connection with its body sized by
Content-Length, as the publishing program asks: the standard library's HTTP
modules take longer to load than the rest of the start together."""
import argparse
import os
import socketserver
import sqlite3
import xml.etree.ElementTree as ElementTree


def escape(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def quoteattr(text):
    return '"%s"' % escape(text).replace('"', "&quot;")


def keep_model(database, modelic, description):
    with sqlite3.connect(database) as db:
        if db.execute("SELECT count(*) FROM Model WHERE Modelic = ?", (modelic,)).fetchone()[0] == 0:
            db.execute("INSERT INTO Model (ID_Model, Modelic, MIDesc) "
                       "VALUES ((SELECT coalesce(max(ID_Model), 0) + 1 FROM Model), ?, ?)", (modelic, description))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--port-file", required=True)
    parser.add_argument("--config", required=True, help="the folder of publish.xml")
    parser.add_argument("--job", required=True, help="the job folder with PubInfo.xml")
    parser.add_argument("--requests", help="a file that gets the path of every request, one a line")
    args = parser.parse_args()
    database = ElementTree.parse(os.path.join(args.config, "publish.xml")).findtext("Database/MDBConnection") or ""
    model = ElementTree.parse(os.path.join(args.job, "PubInfo.xml")).find("model")
    modelic = model.get("modelic", "") if model is not None else ""
    if database and modelic:
        keep_model(os.path.join(args.config, database), modelic, model.get("desc", ""))
    replies = [
        ("GetDbConnStr", "<a><result type='pass' action='GetDbConnStr'>jdbc:sqlite:%s</result></a>" % escape(database)),
        ("ivChangeModel", "<ivModel><model modelic=%s/><result type='pass'>ok</result></ivModel>" % quoteattr(modelic)),
        ("Progress", "<a><progress>100</progress><result type='pass'>ok</result></a>"),
    ]

    class Handler(socketserver.StreamRequestHandler):
        def handle(self):
            request = self.rfile.readline(65537).split()
            if not request:
                return
            length = 0
            while True:
                line = self.rfile.readline(65537)
                if line in (b"\r\n", b"\n", b""):
                    break
                name, _, value = line.partition(b":")
                if name.strip().lower() == b"content-length" and value.strip().isdigit():
                    length = int(value)
            self.rfile.read(length)
            path = request[1].decode("iso-8859-1") if len(request) > 1 else ""
            if args.requests:
                with open(args.requests, "a") as out:
                    out.write(path + "\n")
            body = next((text for key, text in replies if key in path), "OK").encode()
            self.wfile.write(b"HTTP/1.0 200 OK\r\nContent-Type: text/xml\r\nContent-Length: %d\r\n\r\n" % len(body) + body)

    socketserver.ThreadingTCPServer.daemon_threads = True
    with socketserver.ThreadingTCPServer(("127.0.0.1", 0), Handler) as server:
        with open(args.port_file + ".new", "w") as out:
            out.write(str(server.server_address[1]))
        os.replace(args.port_file + ".new", args.port_file)
        server.serve_forever()


if __name__ == "__main__":
    main()
