#!/usr/bin/env python3
"""The RFC 2217 server of Debian's python3-serial (serial.rfc2217.PortManager) in front of a
serial device, on 127.0.0.1, for tests that need a server that is not our own work.

    rfc2217_pyserial_server.py DEVICE [--hang-up-after TEXT]

It listens on a free TCP port of 127.0.0.1, prints that port on a line of its own, and serves
one client at a time until it is ended. --hang-up-after closes a client's connection as soon as
the client has sent TEXT, before passing it on, as a server that goes away would.
"""

import argparse
import socket
import sys
import threading

import serial
import serial.rfc2217


class PseudoTerminalLine(serial.Serial):
    """A pseudo-terminal has no modem lines: DTR and RTS go nowhere, and the modem's lines read
    as those of a modem that is there."""

    def _update_dtr_state(self):
        pass

    def _update_rts_state(self):
        pass

    @property
    def cts(self):
        return True

    @property
    def dsr(self):
        return True

    @property
    def ri(self):
        return False

    @property
    def cd(self):
        return False


class Connection:
    """What PortManager writes through: the client's socket, shared by two threads."""

    def __init__(self, client):
        self.client = client
        self.lock = threading.Lock()

    def write(self, data):
        with self.lock:
            self.client.sendall(data)


def pass_line_to_client(line, connection, manager, stopped):
    while not stopped.is_set():
        data = line.read(line.in_waiting or 1)
        if data:
            try:
                connection.write(b"".join(manager.escape(data)))
            except OSError:
                return


def serve(client, line, hang_up_after):
    connection = Connection(client)
    manager = serial.rfc2217.PortManager(line, connection)
    stopped = threading.Event()
    reader = threading.Thread(target=pass_line_to_client,
                              args=(line, connection, manager, stopped), daemon=True)
    reader.start()
    heard = b""
    try:
        while True:
            data = client.recv(4096)
            if not data:
                break
            heard = (heard + data)[-4096:]
            if hang_up_after and hang_up_after in heard:
                break
            line.write(b"".join(manager.filter(data)))
    except OSError:
        pass
    stopped.set()
    reader.join()
    client.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("device")
    parser.add_argument("--hang-up-after", default="")
    args = parser.parse_args()
    hang_up_after = args.hang_up_after.encode("latin-1").decode("unicode_escape").encode("latin-1")

    line = PseudoTerminalLine(args.device, 9600, timeout=0.05)
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind(("127.0.0.1", 0))
    listener.listen(1)
    print(listener.getsockname()[1], flush=True)
    while True:
        client, _ = listener.accept()
        client.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        line.reset_input_buffer()
        serve(client, line, hang_up_after)


if __name__ == "__main__":
    sys.exit(main())
