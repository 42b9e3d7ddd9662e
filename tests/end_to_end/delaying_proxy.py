#!/ usr / bin / env python3
"""A TCP proxy on 127.0.0.1 that holds every piece of data, in each direction, a fixed time plus
a random jitter before passing it on, and never lets a piece overtake the one before it: a slow
link (cellular, satellite, a busy VPN) in front of a device server, for tests and benchmarks.

Prints the port it listens on, then serves until SIGTERM. Each connection made to it gets a
connection of its own to the target.

usage: delaying_proxy.py TARGET_PORT DELAY_MS [JITTER_MS [SEED]]
"""

import asyncio
import random
import signal
import sys


class Direction:
    """One direction of one connection: pieces leave in order, each at its due time."""

    def __init__(self, reader, writer, delay, jitter, rng):
        self.reader = reader
        self.writer = writer
        self.delay = delay
        self.jitter = jitter
        self.rng = rng
        self.queue = asyncio.Queue()
        self.last_due = 0.0

    async def take(self):
        loop = asyncio.get_running_loop()
        while True:
            piece = await self.reader.read(65536)
            due = loop.time() + self.delay + self.rng.uniform(0.0, self.jitter)
            self.last_due = max(self.last_due, due)
            await self.queue.put((self.last_due, piece))
            if not piece:
                return

    async def give(self):
        loop = asyncio.get_running_loop()
        while True:
            due, piece = await self.queue.get()
            wait = due - loop.time()
            if wait > 0:
                await asyncio.sleep(wait)
            if not piece:
                if self.writer.can_write_eof():
                    self.writer.write_eof()
                return
            self.writer.write(piece)
            await self.writer.drain()


async def serve_connection(client_reader, client_writer, target_port, delay, jitter, rng):
    try:
        server_reader, server_writer = await asyncio.open_connection("127.0.0.1", target_port)
    except OSError:
        client_writer.close()
        return
    up = Direction(client_reader, server_writer, delay, jitter, rng)
    down = Direction(server_reader, client_writer, delay, jitter, rng)
    tasks = [asyncio.ensure_future(t) for t in (up.take(), up.give(), down.take(), down.give())]
    try:
        await asyncio.gather(*tasks)
    except (OSError, asyncio.CancelledError):
        pass
    finally:
        for task in tasks:
            task.cancel()
        for writer in (client_writer, server_writer):
            writer.close()


async def main():
    target_port = int(sys.argv[1])
    delay = int(sys.argv[2]) / 1000.0
    jitter = int(sys.argv[3]) / 1000.0 if len(sys.argv) > 3 else 0.0
    rng = random.Random(int(sys.argv[4]) if len(sys.argv) > 4 else 1)

    async def on_connection(reader, writer):
        await serve_connection(reader, writer, target_port, delay, jitter, rng)

    server = await asyncio.start_server(on_connection, "127.0.0.1", 0)
    print(server.sockets[0].getsockname()[1], flush=True)
    stop = asyncio.get_running_loop().create_future()
    asyncio.get_running_loop().add_signal_handler(signal.SIGTERM, stop.set_result, None)
    async with server:
        await stop


if __name__ == "__main__":
    asyncio.run(main())
