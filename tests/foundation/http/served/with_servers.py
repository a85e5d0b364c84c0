"""with_servers.py COMMAND...: runs a command while this process serves HTTP and HTTPS on loopback.

The command finds the ports in HTTP_PORT, OTHER_HTTP_PORT and HTTPS_PORT, and the self-signed certificate
for "localhost" in HTTPS_CERTIFICATE. The servers are threads, so they end with the command.
"""

import os
import ssl
import subprocess
import sys
import tempfile
import threading
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

TIME_LIMIT_SECONDS = 120
CREDENTIALS = "Basic YW5uOnNlY3JldA=="  # ann:secret


class Handler(BaseHTTPRequestHandler):
    """The first segment of the path names the page; the query is its argument."""

    protocol_version = "HTTP/1.1"
    timeout = 10

    def do_GET(self):
        self.body = self.rfile.read(int(self.headers.get("Content-Length", 0)))
        path, _, query = self.path.partition("?")
        page = getattr(self, "page_" + path.split("/")[1], lambda _: self.reply(404, b"no such page"))
        page(urllib.parse.unquote(query))

    do_POST = do_HEAD = do_GET

    def reply(self, status, body=b"", headers=None, framed=True):
        self.send_response(status)
        framing = {"Content-Length": len(body)} if framed else {}
        for name, value in {"Connection": "close", **framing, **(headers or {})}.items():
            self.send_header(name, value)
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(body)

    def page_echo(self, _):
        lines = [f"{self.command} {self.path}"] + [f"{k.lower()}: {v}" for k, v in self.headers.items()]
        self.reply(200, "\n".join(lines + ["", ""]).encode("latin-1") + self.body)

    def page_bytes(self, count):
        self.reply(200, bytes(i % 251 for i in range(int(count))))

    def page_typed(self, content_type):
        self.reply(200, b"typed", {"Content-Type": content_type})

    def page_status(self, status):
        self.reply(int(status), headers={"Content-Length": 0 if status != "304" else 50})

    def page_redirect(self, location):
        self.reply(302, b"moved", {"Location": location or self.path, "Set-Cookie": "seen=1; Path=/echo"})

    def page_private(self, _):
        if self.headers.get("Authorization") == CREDENTIALS:
            self.reply(200, b"welcome" + self.body)
        else:
            self.reply(401, b"who?", {"WWW-Authenticate": 'Basic realm="tests"'})

    def page_unframed(self, _):
        self.reply(200, b"whole", framed=False)

    def page_chunked(self, ending):
        last_chunk = b"" if ending == "cut" else b"0\r\n\r\n"
        self.reply(200, b"2\r\nwh\r\n3\r\nole\r\n" + last_chunk, {"Transfer-Encoding": "chunked"}, framed=False)

    def page_cut(self, _):
        self.reply(200, b"x" * 2500, {"Content-Length": 5000})

    def page_stall(self, when):
        if when == "body":
            self.reply(200, b"x", {"Content-Length": 2})
        self.rfile.read(1)  # Until the client gives up.

    def log_message(self, *_):
        pass


class Server(ThreadingHTTPServer):
    def handle_error(self, request, client_address):
        if not isinstance(sys.exc_info()[1], OSError):  # Clients hang up and refuse handshakes on purpose.
            super().handle_error(request, client_address)


def serve(tls=None):
    server = Server(("127.0.0.1", 0), Handler)
    if tls:
        server.socket = tls.wrap_socket(server.socket, server_side=True, do_handshake_on_connect=False)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return str(server.server_port)


def make_certificate(folder):
    certificate, key = os.path.join(folder, "certificate.pem"), os.path.join(folder, "key.pem")
    subprocess.run(
        ["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj", "/CN=localhost",
         "-addext", "subjectAltName=DNS:localhost", "-out", certificate, "-keyout", key],
        check=True, capture_output=True, timeout=TIME_LIMIT_SECONDS)
    return certificate, key


def main():
    with tempfile.TemporaryDirectory() as folder:
        certificate, key = make_certificate(folder)
        tls = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        tls.load_cert_chain(certificate, key)
        environment = {name: value for name, value in os.environ.items() if not name.lower().endswith("_proxy")}
        environment.update(HTTP_PORT=serve(), OTHER_HTTP_PORT=serve(), HTTPS_PORT=serve(tls),
                           HTTPS_CERTIFICATE=certificate)
        return subprocess.run(sys.argv[1:], env=environment, timeout=TIME_LIMIT_SECONDS).returncode


if __name__ == "__main__":
    sys.exit(main())
