#!/usr/bin/env python3
"""Serves the browser build on 127.0.0.1 (scripts/web.sh serve): python3 scripts/web_serve.py DIR [PORT]."""
import functools
import http.server
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".data": "application/octet-stream",
                      ".js": "text/javascript"}

    def log_message(self, *args):  # quiet: the game's own output is what matters
        pass


def serve(directory, port):
    handler = functools.partial(Handler, directory=directory)
    return http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)


if __name__ == "__main__":
    server = serve(sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else 8080)
    print(f"Frosting on http://127.0.0.1:{server.server_port}/frosting.html (Ctrl+C stops)")
    server.serve_forever()
