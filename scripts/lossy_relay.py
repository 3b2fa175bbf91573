#!/usr/bin/env python3
"""A UDP relay that drops a share of the datagrams in both directions, for soak runs.

    lossy_relay.py LISTEN_PORT SERVER_PORT LOSS [SEED]

Each client address gets its own upstream socket, so the server sees one peer per client.
Prints the datagrams relayed and dropped on SIGTERM.
"""
import asyncio
import random
import signal
import sys


class Upstream(asyncio.DatagramProtocol):
    def __init__(self, relay, client):
        self.relay, self.client = relay, client

    def connection_made(self, transport):
        self.transport = transport

    def datagram_received(self, data, _addr):
        self.relay.forward(lambda: self.relay.transport.sendto(data, self.client))


class Relay(asyncio.DatagramProtocol):
    def __init__(self, server_port, loss, rng):
        self.server = ("127.0.0.1", server_port)
        self.loss, self.rng = loss, rng
        self.upstreams = {}
        self.passed = self.dropped = 0

    def connection_made(self, transport):
        self.transport = transport

    def forward(self, send):
        if self.rng.random() < self.loss:
            self.dropped += 1
        else:
            self.passed += 1
            send()

    def datagram_received(self, data, client):
        up = self.upstreams.get(client)
        if up is None:
            loop = asyncio.get_running_loop()
            up = Upstream(self, client)
            self.upstreams[client] = up
            loop.create_task(loop.create_datagram_endpoint(lambda: up, remote_addr=self.server))
            # The first datagram waits for the socket; later ones go straight through.
            loop.call_later(0.05, lambda: self.forward(lambda: up.transport.sendto(data)))
            return
        if getattr(up, "transport", None) is None:
            return
        self.forward(lambda: up.transport.sendto(data))


async def main():
    listen, server, loss = int(sys.argv[1]), int(sys.argv[2]), float(sys.argv[3])
    rng = random.Random(int(sys.argv[4]) if len(sys.argv) > 4 else 1)
    loop = asyncio.get_running_loop()
    relay = Relay(server, loss, rng)
    await loop.create_datagram_endpoint(lambda: relay, local_addr=("127.0.0.1", listen))
    stop = loop.create_future()
    loop.add_signal_handler(signal.SIGTERM, stop.set_result, None)
    loop.add_signal_handler(signal.SIGINT, stop.set_result, None)
    await stop
    total = relay.passed + relay.dropped
    print(f"relayed {relay.passed} dropped {relay.dropped} "
          f"({100.0 * relay.dropped / max(total, 1):.2f}%) clients {len(relay.upstreams)}",
          flush=True)


asyncio.run(main())
