#!/usr/bin/env python3
"""Fails (exit 1) where product code passes a bare number as a message id.

A message function is one declared with a parameter of type MsgId, or a
DWORD parameter of a message id's name (id, messageId, textId, ...); a call
of it that passes a bare four- or five-digit number at that position, or
as a branch of a choice there (cond ? 36583 : 36584), is a fault: the id is
named in the library's message_ids.def and passed by name (fundel_msg::kFreeText, pressel_msg::kNoRelevantInput, ...). Product code is
every library's include/ and src/ and the programs, not tests.

  check-message-ids.py [ROOT]
"""
import os
import re
import subprocess
import sys

ID_PARAM = re.compile(r'^\s*(?:const\s+)?(?:MsgId\s*&?\s*\w+|DWORD\s+(?:id|uId|uID|messageId|msgId|uMsgId|uMsgID|'
                      r'captionId|textId|tipId|errId|uErrId|uErrID|uTextId|uMessageId|questionId|titleId|'
                      r'uCaptionId))\s*(=.*)?$')
# Functions of such a DWORD parameter whose number is no message id there.
NOT_MESSAGES = {
    'hGetClientIcon', 'hGetErrorModul', 'SetErrorRange', 'SetErrorRangeOverwrite', 'pFind', 'Edit', 'Delete',
    'pFindCommand', 'pcGetCommandText', 'oCallServlet', 'AddDBTocActID', 'SetDBActID', 'SetDBContID',
    'SetDBFileID', 'SetDBModelID', 'SetDBTocActID', 'SetDBTocActIDToChildren', 'SetID', 'GetBlob', 'UpdateBlob',
    'Fill', 'FindClassAndID', 'sBlobQuery', 'sBuildQuery', 'Name', 'lookupExact', 'Deliver', 'ImportByCodes',
    'MarkLeftOut', 'SetLeftOut', 'PersistExtended', 'PersistExtendedFinalize', 'StoreTopic', 'sSeedInsert',
    'uFindID', 'uSelectID', 'sGetVerionByIdA', 'sGetVerionByIdW', 'sBuiltinFormatCode', 'oIsRepetition',
    'oExecuteForDBKind', 'if', 'while', 'for', 'switch', 'return', 'sizeof'}
DECL = re.compile(r'\b([A-Za-z_]\w*)\s*\(([^;{}()]*(?:\([^()]*\)[^;{}()]*)*)\)\s*(?:const\s*)?(?:override\s*)?'
                  r'(?:noexcept\s*)?(?:=\s*0\s*)?[;{:]')
# A call, or an object of a class type made with its arguments (CVXExceptionW failure(...)).
CALL = re.compile(r'\b([A-Za-z_]\w*)\s*\(|\b(C[A-Z]\w*)\s+[a-z]\w*\s*[({]')
BARE = re.compile(r'^\s*\d{4,5}[uU]?\s*$')
CHOICE = re.compile(r'[?:]\s*\d{4,5}\b(?=\s*(?::|$))')  # cond ? 36583 : 36584


def product_files(root):
    out = subprocess.run(['git', 'ls-files', '--', '*.cpp', '*.h'], cwd=root, capture_output=True, text=True,
                         check=True).stdout
    return [f for f in out.split('\n')
            if f and not any(part in f.split('/') for part in ('tests', 'bench', 'fuzz'))]


def code_mask(text):
    """1 at each position that lies in code, 0 in a comment or a literal."""
    out, i, n = bytearray(len(text)), 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith('//', i):
            j = text.find('\n', i)
            i = n if j < 0 else j
            continue
        if text.startswith('/*', i):
            j = text.find('*/', i + 2)
            i = n if j < 0 else j + 2
            continue
        if c in '"\'':
            raw = re.match(r'"([^(\s]*)\(', text[i:]) if c == '"' and i > 0 and text[i - 1] == 'R' else None
            if raw:
                j = text.find(')' + raw.group(1) + '"', i)
                i = n if j < 0 else j + len(raw.group(1)) + 2
                continue
            j = i + 1
            while j < n and text[j] != c and text[j] != '\n':
                j += 2 if text[j] == '\\' else 1
            i = j + 1
            continue
        out[i] = 1
        i += 1
    return out


def arguments(text, start):
    """[(begin, end)] of the call whose '(' ends just before start; None if unbalanced."""
    depth, i, begin, args = 0, start, start, []
    while i < len(text):
        c = text[i]
        if c in '"\'':
            j = i + 1
            while j < len(text) and text[j] != c:
                j += 2 if text[j] == '\\' else 1
            i = j + 1
            continue
        if text.startswith('//', i):
            i = text.find('\n', i)
            if i < 0:
                return None
            continue
        if c in '([{':
            depth += 1
        elif c in ')]}':
            if depth == 0:
                args.append((begin, i))
                return args
            depth -= 1
        elif c == ',' and depth == 0:
            args.append((begin, i))
            begin = i + 1
        i += 1
    return None


def message_functions(texts):
    found = {}
    for text in texts.values():
        code = code_mask(text)
        for m in DECL.finditer(text):
            if m.group(1) in NOT_MESSAGES or not code[m.start()]:
                continue
            params = m.group(2) + ')'
            args = arguments(params, 0) or []
            for pos, (b, e) in enumerate(args):
                if ID_PARAM.match(params[b:e]):
                    found.setdefault(m.group(1), set()).add(pos)
    return found


def faults(root):
    texts = {rel: open(os.path.join(root, rel), encoding='utf-8', errors='replace').read()
             for rel in product_files(root)}
    functions = message_functions(texts)
    out = []
    for rel, text in sorted(texts.items()):
        code = None
        for m in CALL.finditer(text):
            name = m.group(1) or m.group(2)
            positions = functions.get(name)
            if not positions:
                continue
            code = code or code_mask(text)
            if not code[m.start()]:
                continue
            args = arguments(text, m.end()) or []
            for pos, (b, e) in enumerate(args):
                arg = text[b:e]
                if pos in positions and (BARE.match(arg) or ('?' in arg and CHOICE.search(arg))):
                    line = text.count('\n', 0, b) + 1
                    out.append((rel, line, '%s: %s %s' % (rel, name, text[b:e].strip())))
    return out


def main(argv):
    root = os.path.abspath(argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(__file__), '..'))
    bad = faults(root)
    for rel, line, key in bad:
        print('%s:%d: bare message id at %s' % (rel, line, key.split(': ', 1)[1]))
    if bad:
        print('%d bare message id(s): pass the name from the library\'s message_ids.h' % len(bad))
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
