#!/usr/bin/env python3
"""A FeliCa card on a contactless reader, played over the vpcd virtual reader driver.

The program connects to the driver's TCP port as the card side (the driver listens inside
pcscd) and answers the reader's pseudo-APDUs the way the reader families Kesora knows would
pass a FeliCa card's answers on:

  pcsc   FF 40 (polling / card ID) and FF 46 (read one block), the reader does the FeliCa
         framing itself (SCR331, Identiv, ACS families);
  mrica  FF AB pass-through of raw FeliCa frames plus the FF 00 41 reader setting (Circle).

Card images: our own text format (see README.md) or a Flipper Zero FeliCa ".nfc" dump.
"""

import argparse
import socket
import struct
import sys
import time

# The PC/SC contactless ATR of a FeliCa card (card name 0x003B).
ATR = bytes.fromhex("3B8F8001804F0CA0000003061100003B0000000042")

SW_OK = b"\x90\x00"
SW_NO_CARD_ANSWER = b"\x6A\x81"
SW_WRONG_COMMAND = b"\x6D\x00"
HISTORY_SLOTS = 20


class CardImage:
    def __init__(self):
        self.idm = bytes(8)
        self.pmm = bytes(8)
        self.systems = []
        self.services = {}  # service code -> list of 16-byte blocks, block 0 first

    def block(self, service, index):
        """The block bytes, or None when the card has no such service or block."""
        blocks = self.services.get(service)
        if blocks is None:
            return None
        if index < len(blocks):
            return blocks[index]
        # Unused history slots of a real card read as zeros.
        if index < HISTORY_SLOTS and service == 0x090F:
            return bytes(16)
        return None


def parse_hex(text, size=None):
    data = bytes.fromhex(text.replace(" ", ""))
    if size is not None and len(data) != size:
        raise ValueError("expected %d bytes: %s" % (size, text))
    return data


def load_text_image(lines):
    image = CardImage()
    for number, raw in enumerate(lines, 1):
        line = raw.split("#", 1)[0].strip()
        if not line:
            continue
        key, _, rest = line.partition(" ")
        try:
            if key == "idm":
                image.idm = parse_hex(rest, 8)
            elif key == "pmm":
                image.pmm = parse_hex(rest, 8)
            elif key == "systems":
                image.systems = [int(code, 16) for code in rest.split()]
            elif key == "block":
                service, _, data = rest.strip().partition(" ")
                image.services.setdefault(int(service, 16), []).append(parse_hex(data, 16))
            else:
                raise ValueError("unknown key " + key)
        except ValueError as error:
            raise SystemExit("line %d: %s" % (number, error))
    return image


def load_flipper_image(lines):
    image = CardImage()
    indexed = {}
    for raw in lines:
        line = raw.strip()
        if line.startswith("Manufacture id:"):
            image.idm = parse_hex(line.split(":", 1)[1], 8)
        elif line.startswith("Manufacture parameter:"):
            image.pmm = parse_hex(line.split(":", 1)[1], 8)
        elif line.startswith("System ") and ":" in line and "found" not in line:
            image.systems.append(int(line.split(":", 1)[1].strip(), 16))
        elif line.startswith("Block ") and "Service code" in line:
            fields = [field.strip() for field in line.split("|")]
            service = int(fields[1].split()[-1], 16)
            index = int(fields[2].split()[-1], 16)
            data = parse_hex(fields[3].split(":", 1)[1], 16)
            indexed.setdefault(service, {})[index] = data
    for service, blocks in indexed.items():
        image.services[service] = [blocks[i] for i in sorted(blocks)]
    return image


def load_image(path):
    with open(path, encoding="utf-8") as stream:
        lines = stream.read().splitlines()
    if lines and lines[0].startswith("Filetype: Flipper NFC device"):
        return load_flipper_image(lines)
    return load_text_image(lines)


class Card:
    """FeliCa card logic; answers raw FeliCa commands (without the length byte)."""

    def __init__(self, image):
        self.image = image
        self.reads = 0

    def polling(self, system_code, request_code):
        if system_code != 0xFFFF and system_code not in self.image.systems:
            return None
        answer = b"\x01" + self.image.idm + self.image.pmm
        if request_code == 1:
            answer += struct.pack(">H", self.image.systems[0] if system_code == 0xFFFF else system_code)
        return answer

    def read_one(self, service, element):
        self.reads += 1
        index = element[1]
        data = self.image.block(service, index)
        if data is None:
            return b"\x07" + self.image.idm + b"\xFF\xA6"
        return b"\x07" + self.image.idm + b"\x00\x00\x01" + data


class Reader:
    """One reader family's APDU layer over the card."""

    def __init__(self, family, card, remove_after, remove_after_exchanges=None):
        self.family = family
        self.card = card
        self.remove_after = remove_after
        self.remove_after_exchanges = remove_after_exchanges
        self.exchanges = 0
        self.polled = False

    def wants_removal(self):
        if self.remove_after_exchanges is not None and self.exchanges >= self.remove_after_exchanges:
            return True
        return self.remove_after is not None and self.card.reads >= self.remove_after

    def apdu(self, command):
        if len(command) < 4 or command[0] != 0xFF:
            return SW_WRONG_COMMAND
        if self.family == "mrica":
            return self.mrica(command)
        return self.pcsc(command)

    def pcsc(self, command):
        ins = command[1]
        if ins == 0x40 and len(command) >= 9:
            system_code = (command[5] << 8) | command[6]
            answer = self.card.polling(system_code, command[7])
            if answer is None:
                return SW_NO_CARD_ANSWER
            self.polled = True
            # The reader hands back the card's IDm and PMm (and the request data).
            return answer[1:] + SW_OK
        if ins == 0x46 and len(command) >= 9:
            if not self.polled:
                return SW_NO_CARD_ANSWER
            service = command[5] | (command[6] << 8)
            answer = self.card.read_one(service, command[7:9])
            return answer[1:] + SW_OK
        return SW_WRONG_COMMAND

    def mrica(self, command):
        ins = command[1]
        if ins == 0x00 and command[2] == 0x41:
            return SW_OK  # reader setting: accepted, nothing to do for a simulated reader
        if ins == 0xAB and len(command) >= 6:
            frame = command[5:5 + command[4]]
            if frame[0] == 0x00 and len(frame) >= 5:
                answer = self.card.polling((frame[1] << 8) | frame[2], frame[3])
            elif frame[0] == 0x06 and len(frame) >= 15 and frame[1:9] == self.card.image.idm:
                service = frame[10] | (frame[11] << 8)
                answer = self.card.read_one(service, frame[13:15])
            else:
                answer = None
            if answer is None:
                return b"\x64\x01"
            return bytes([len(answer) + 1]) + answer + SW_OK
        return SW_WRONG_COMMAND


def send(sock, payload):
    sock.sendall(struct.pack(">H", len(payload)) + payload)


def receive(sock):
    header = read_exactly(sock, 2)
    if header is None:
        return None
    (size,) = struct.unpack(">H", header)
    return read_exactly(sock, size)


def read_exactly(sock, size):
    data = b""
    while len(data) < size:
        quick_ack(sock)
        chunk = sock.recv(size - len(data))
        if not chunk:
            return None
        data += chunk
    return data


def quick_ack(sock):
    # The driver writes the length and the bytes of a message separately; without an
    # immediate ACK the second write waits for the delayed ACK (about 40 ms per exchange).
    if hasattr(socket, "TCP_QUICKACK"):
        sock.setsockopt(socket.IPPROTO_TCP, socket.TCP_QUICKACK, 1)


def connect(port, timeout):
    deadline = time.monotonic() + timeout
    while True:
        try:
            sock = socket.create_connection(("127.0.0.1", port), timeout=5)
            sock.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
            return sock
        except OSError:
            if time.monotonic() > deadline:
                raise SystemExit("card-sim: no virtual reader listens on port %d" % port)
            time.sleep(0.05)


def serve(sock, reader, log):
    """Answers the reader until it goes away or the card is taken off. True when taken off."""
    sock.settimeout(None)
    while True:
        message = receive(sock)
        if message is None:
            return False
        if len(message) == 1:
            if message[0] == 4:
                send(sock, ATR)
            continue
        answer = reader.apdu(message)
        if log:
            print("> %s\n< %s" % (message.hex().upper(), answer.hex().upper()), file=sys.stderr, flush=True)
        send(sock, answer)
        reader.exchanges += 1
        if reader.wants_removal():
            return True


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("image", help="card image: our text format or a Flipper .nfc dump")
    parser.add_argument("--port", type=int, default=35963, help="the vpcd slot's TCP port")
    parser.add_argument("--family", choices=["pcsc", "mrica"], default="pcsc")
    parser.add_argument("--remove-after", type=int, metavar="N",
                        help="take the card away after N block reads")
    parser.add_argument("--remove-after-exchanges", type=int, metavar="N",
                        help="take the card away after N APDUs of any kind (pollings included)")
    parser.add_argument("--put-back-after", type=float, metavar="SECONDS",
                        help="after a removal, lay the card on the reader again")
    parser.add_argument("--connect-timeout", type=float, default=10.0)
    parser.add_argument("--log", action="store_true", help="print every APDU on stderr")
    parser.add_argument("--print-image", action="store_true", help="print the parsed image and stop")
    args = parser.parse_args()

    image = load_image(args.image)
    if args.print_image:
        print("idm", image.idm.hex().upper())
        print("pmm", image.pmm.hex().upper())
        print("systems", " ".join("%04X" % code for code in image.systems))
        for service in sorted(image.services):
            for data in image.services[service]:
                print("block %04X %s" % (service, data.hex().upper()))
        return 0

    card = Card(image)
    remove_after = args.remove_after
    remove_after_exchanges = args.remove_after_exchanges
    while True:
        sock = connect(args.port, args.connect_timeout)
        print("card-sim: card on the reader", file=sys.stderr, flush=True)
        taken_off = serve(sock, Reader(args.family, card, remove_after, remove_after_exchanges), args.log)
        sock.close()
        if not taken_off or args.put_back_after is None:
            return 0
        print("card-sim: card taken away", file=sys.stderr, flush=True)
        time.sleep(args.put_back_after)
        remove_after = None
        remove_after_exchanges = None
        card.reads = 0


if __name__ == "__main__":
    sys.exit(main())
