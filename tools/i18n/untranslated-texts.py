#!/usr/bin/env python3
"""Lists Japanese string literals in the sources that are neither in the translation catalogue
nor marked as data.

A user-visible text goes through tr(), QT_TR_NOOP(), QT_TRANSLATE_NOOP() or translate(), so that
lupdate puts it in the catalogue. A text that is data (a file header, a CSV heading, a printed
form's text, a name stored in the claim) is wrapped in DATA_TEXT(), or its file says in a
comment "i18n: data texts" when every Japanese literal in it is data.

Usage: untranslated-texts.py FOLDER...   (exit status 1 when something is found)
"""
import pathlib
import re
import sys

JAPANESE = re.compile('[\u3000-\u303f\u3040-\u30ff\u4e00-\u9fff\uff00-\uffef]')
CATALOGUE_CALLS = {'tr', 'QT_TR_NOOP', 'QT_TR_N_NOOP', 'QT_TRANSLATE_NOOP', 'QT_TRANSLATE_NOOP3',
                   'QT_TRANSLATE_N_NOOP', 'translate', 'DATA_TEXT'}
# Wrappers that only change a literal's type; the call around them decides.
WRAPPERS = {'QStringLiteral', 'QLatin1String', 'QLatin1StringView', 'QString', 'fromUtf8',
            'fromUtf16', 'QStringView', 'QByteArrayLiteral'}
FILE_MARK = 'i18n: data texts'
LITERAL = re.compile(r'(?:u8|u|U|L)?"(?:\\.|[^"\\\n])*"')


def tokens(text):
    """Yields (kind, start, end) for comments, literals and characters outside them."""
    i, n = 0, len(text)
    while i < n:
        if text.startswith('//', i):
            j = text.find('\n', i)
            j = n if j < 0 else j
            yield 'comment', i, j
            i = j
        elif text.startswith('/*', i):
            j = text.find('*/', i + 2)
            j = n if j < 0 else j + 2
            yield 'comment', i, j
            i = j
        elif text[i] == "'":
            m = re.compile(r"'(?:\\.|[^'\\\n])*'").match(text, i)
            j = m.end() if m else i + 1
            yield 'char', i, j
            i = j
        else:
            m = LITERAL.match(text, i)
            if m and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == '_') or text[i] == '"'):
                yield 'literal', i, m.end()
                i = m.end()
            else:
                yield 'code', i, i + 1
                i += 1


def enclosing_call(code, pos):
    """The name of the call whose argument list holds the literal at pos, looking through
    adjacent literals, a leading context argument and type wrappers."""
    while True:
        i = pos - 1
        while i >= 0:
            c = code[i]
            if c.isspace():
                i -= 1
            elif c == '"':  # an adjacent literal (concatenation) or the context argument
                i = code.rfind('"', 0, i)
                while i > 0 and code[i - 1] == '\\':
                    i = code.rfind('"', 0, i - 1)
                i -= 1
                while i >= 0 and code[i] in 'u8UL':
                    i -= 1
            elif c == ',':
                i -= 1
            else:
                break
        if i < 0 or code[i] != '(':
            return None
        j = i
        while j > 0 and (code[j - 1].isalnum() or code[j - 1] in '_:'):
            j -= 1
        name = code[j:i].split('::')[-1]
        if name in WRAPPERS:
            pos = j
            continue
        return name


def check(path):
    text = path.read_text(encoding='utf-8')
    if FILE_MARK in text:
        return []
    # The code with comments blanked, so that look-backs never see them.
    code = list(text)
    found = []
    for kind, start, end in tokens(text):
        if kind == 'comment':
            for k in range(start, end):
                if code[k] != '\n':
                    code[k] = ' '
    code = ''.join(code)
    for kind, start, end in tokens(code):
        if kind != 'literal' or not JAPANESE.search(code, start, end):
            continue
        prefix = start
        while prefix > 0 and code[prefix - 1] in 'u8UL':
            prefix -= 1
        if enclosing_call(code, prefix) not in CATALOGUE_CALLS:
            line = code.count('\n', 0, start) + 1
            found.append(f'{path}:{line}: {code[start:end]}')
    return found


def main(folders):
    found = []
    for folder in folders:
        for path in sorted(pathlib.Path(folder).rglob('*')):
            if path.suffix in ('.cpp', '.h'):
                found += check(path)
    for line in found:
        print(line)
    if found:
        print(f'{len(found)} Japanese text(s) outside the catalogue: wrap user-visible texts in tr() '
              '(or QT_TRANSLATE_NOOP and translate at use), data texts in DATA_TEXT().', file=sys.stderr)
    return 1 if found else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:] or ['src']))
