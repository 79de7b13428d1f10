#!/usr/bin/env python3
"""A FeliCa card on a contactless reader, played over the vpcd virtual reader driver.

The program connects to the driver's TCP port as the card side (the driver listens inside
pcscd) and answers the reader's pseudo-APDUs the way the reader families Kesora knows would
pass a FeliCa card's answers on:

  pcsc   FF 40 (polling / card ID) and FF 46 (read one block), the reader does the FeliCa
         framing itself (SCR331, Identiv, ACS families);
  mrica  FF AB pass-through of raw FeliCa frames plus the FF 00 41 reader setting (Circle);
  part3  the PC/SC Part 3 transparent session: FF C2 pseudo-APDUs with BER-TLV data objects
         carrying the card's own FeliCa frames (Sony RC-S300, RC-S660/U and the like);
  acr122 the ACR122U's direct transmit FF 00 00 00 around commands of its PN532 chip.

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

    def frame(self, frame, max_blocks):
        """The card's answer frame (length byte first) to a frame, or None when it keeps silent."""
        if len(frame) < 2 or frame[0] != len(frame):
            return None
        body = frame[1:]
        if body[0] == 0x00 and len(body) == 5:
            answer = self.polling((body[1] << 8) | body[2], body[3])
        elif body[0] == 0x06 and len(body) >= 13 and body[1:9] == self.image.idm:
            answer = self.read_many((body[10] | (body[11] << 8)), body[12], body[13:], max_blocks)
        else:
            answer = None
        return None if answer is None else bytes([len(answer) + 1]) + answer

    def read_many(self, service, count, elements, max_blocks):
        """Read Without Encryption of several blocks: all of them, or the first refusal."""
        refusal = lambda flags: b"\x07" + self.image.idm + flags
        if count == 0 or count > max_blocks or len(elements) < 2 * count:
            return refusal(b"\xFF\xA2")
        data = b""
        for i in range(count):
            self.reads += 1
            block = self.image.block(service, elements[2 * i + 1])
            if block is None:
                return refusal(b"\xFF\xA6" if service not in self.image.services else b"\xFF\xA8")
            data += block
        return b"\x07" + self.image.idm + b"\x00\x00" + bytes([count]) + data

    def read_one(self, service, element):
        self.reads += 1
        index = element[1]
        data = self.image.block(service, index)
        if data is None:
            return b"\x07" + self.image.idm + b"\xFF\xA6"
        return b"\x07" + self.image.idm + b"\x00\x00\x01" + data


class Reader:
    """One reader family's APDU layer over the card."""

    def __init__(self, family, card, remove_after):
        self.family = family
        self.card = card
        self.remove_after = remove_after
        self.polled = False

    def wants_removal(self):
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


def tlv(tag, value):
    """One BER-TLV data object (tags of one or two bytes, short and long lengths)."""
    head = tag.to_bytes(2 if tag > 0xFF else 1, "big")
    size = len(value)
    if size < 0x80:
        head += bytes([size])
    elif size <= 0xFF:
        head += bytes([0x81, size])
    else:
        head += bytes([0x82, size >> 8, size & 0xFF])
    return head + value


def parse_tlv(data):
    """The data objects of data as (tag, value) pairs, or None when they do not add up."""
    objects = []
    pos = 0
    while pos < len(data):
        tag = data[pos]
        pos += 1
        if tag & 0x1F == 0x1F:
            if pos >= len(data):
                return None
            tag = (tag << 8) | data[pos]
            pos += 1
        if pos >= len(data):
            return None
        size = data[pos]
        pos += 1
        if size & 0x80:
            count = size & 0x7F
            if count not in (1, 2) or pos + count > len(data):
                return None
            size = int.from_bytes(data[pos:pos + count], "big")
            pos += count
        if pos + size > len(data):
            return None
        objects.append((tag, data[pos:pos + size]))
        pos += size
    return objects


class Part3Reader:
    """A PC/SC Part 3 reader: manage session, switch protocol and transparent exchange (FF C2),
    answering with a generic error status object (C0) and the card's frame in 97."""

    GOOD = tlv(0xC0, b"\x00\x90\x00")

    def __init__(self, card, remove_after, max_blocks):
        self.card = card
        self.remove_after = remove_after
        self.max_blocks = max_blocks
        self.in_session = False
        self.felica = False

    def wants_removal(self):
        return self.remove_after is not None and self.card.reads >= self.remove_after

    @staticmethod
    def error(object_number, sw):
        return tlv(0xC0, bytes([object_number]) + sw) + SW_OK

    def apdu(self, command):
        if len(command) < 5 or command[0] != 0xFF or command[1] != 0xC2 or command[2] != 0x00:
            return SW_WRONG_COMMAND
        objects = parse_tlv(command[5:5 + command[4]])
        if objects is None:
            return b"\x6A\x80"
        function = command[3]
        if function == 0x00:
            for tag, _ in objects:
                if tag == 0x81:
                    self.in_session = True
                    self.felica = False
                elif tag == 0x82:
                    self.in_session = False
            return self.GOOD + SW_OK
        if not self.in_session:
            return self.error(1, b"\x6A\x81")
        if function == 0x02:
            for number, (tag, value) in enumerate(objects, 1):
                if tag == 0x8F:
                    if value[:1] != b"\x03":
                        return self.error(number, b"\x6A\x81")  # only FeliCa here
                    self.felica = True
            return self.GOOD + SW_OK
        if function == 0x01:
            for number, (tag, value) in enumerate(objects, 1):
                if tag == 0x95:
                    answer = self.card.frame(value, self.max_blocks) if self.felica else None
                    if answer is None:
                        return self.error(number, b"\x64\x01")  # no answer within the time
                    return self.GOOD + tlv(0x92, b"\x00") + tlv(0x96, b"\x00\x00") + tlv(0x97, answer) + SW_OK
            return self.error(1, b"\x6A\x80")
        return b"\x6A\x86"


class Acr122Reader:
    """An ACR122U: direct transmit FF 00 00 00 around PN532 commands; InListPassiveTarget for a
    FeliCa target at 212 kbit/s, InCommunicateThru and InDataExchange for frames."""

    def __init__(self, card, remove_after, max_blocks):
        self.card = card
        self.remove_after = remove_after
        self.max_blocks = max_blocks
        self.target = False

    def wants_removal(self):
        return self.remove_after is not None and self.card.reads >= self.remove_after

    def apdu(self, command):
        if len(command) < 7 or command[:4] != b"\xFF\x00\x00\x00" or command[5] != 0xD4:
            return SW_WRONG_COMMAND
        chip = command[5:5 + command[4]]
        code = chip[1]
        if code == 0x4A and len(chip) >= 9 and chip[3] == 0x01:
            answer = self.card.frame(b"\x06" + chip[4:9], self.max_blocks)
            self.target = answer is not None
            if answer is None:
                return b"\xD5\x4B\x00" + SW_OK
            return b"\xD5\x4B\x01\x01" + answer + SW_OK
        if code == 0x42 or (code == 0x40 and len(chip) >= 3 and chip[2] == 0x01):
            frame = chip[2:] if code == 0x42 else chip[3:]
            answer = self.card.frame(frame, self.max_blocks)
            if answer is None:
                return bytes([0xD5, code + 1, 0x01]) + SW_OK  # the chip timed out
            return bytes([0xD5, code + 1, 0x00]) + answer + SW_OK
        return b"\x63\x00"


def make_reader(family, card, remove_after, max_blocks):
    if family == "part3":
        return Part3Reader(card, remove_after, max_blocks)
    if family == "acr122":
        return Acr122Reader(card, remove_after, max_blocks)
    return Reader(family, card, remove_after)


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


def serve(sock, reader, log, remove_after_exchanges=None):
    """Answers the reader until it goes away or the card is taken off. True when taken off."""
    sock.settimeout(None)
    exchanges = 0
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
        exchanges += 1
        if reader.wants_removal() or (remove_after_exchanges is not None and exchanges >= remove_after_exchanges):
            return True


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("image", help="card image: our text format or a Flipper .nfc dump")
    parser.add_argument("--port", type=int, default=35963, help="the vpcd slot's TCP port")
    parser.add_argument("--family", choices=["pcsc", "mrica", "part3", "acr122"], default="pcsc")
    parser.add_argument("--max-blocks", type=int, default=4, metavar="N",
                        help="most blocks the card gives in one Read Without Encryption (part3, acr122)")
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
        taken_off = serve(sock, make_reader(args.family, card, remove_after, args.max_blocks), args.log,
                         remove_after_exchanges)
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
