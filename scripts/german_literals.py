#!/usr/bin/env python3
"""Counts the German-looking string literals of the program's sources that do not
go through the text catalogue: literals (adjacent ones joined) holding an umlaut
or ß, a capitalised word followed by a blank or punctuation, or one capitalised
word alone, that are not the argument of tx() or txMark(). File vocabulary (CSV
headers, element names) counts too: it is what is left to sort out.
Usage: scripts/german_literals.py [source folder]; prints "<count> <file>" and a total."""
import os
import re
import sys
root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
folders = "app database formulation mix picker windows platform".split()
german = re.compile(r'[äöüÄÖÜß]|[A-ZÄÖÜ][a-zäöüß]+[ :!?.,…]|^[A-ZÄÖÜ][a-zäöüß]{3,}$')
tok = re.compile(r'//[^\n]*|/\*.*?\*/|R"\((.*?)\)"|"((?:[^"\\\n]|\\.)*)"|\'(?:[^\'\\]|\\.)*\'|#\s*include[^\n]*', re.S)
total = files = 0
for folder in folders:
    for name in sorted(os.listdir(os.path.join(root, folder))):
        if not name.endswith(('.cpp', '.h')): continue
        path = os.path.join(root, folder, name)
        src = open(path, encoding='utf-8').read()
        count = 0
        pos = 0
        groups = []  # (start, end, text)
        for m in tok.finditer(src):
            if m.group(0).startswith(('//', '/*', "'", '#')): continue
            text = m.group(2) if m.group(2) is not None else (m.group(1) or '')
            if groups and src[groups[-1][1]:m.start()].strip() == '':
                s, e, t = groups[-1]; groups[-1] = (s, m.end(), t + text)
            else:
                groups.append((m.start(), m.end(), text))
        for s, e, t in groups:
            before = src[max(0, s - 12):s].rstrip()
            if re.search(r'\btx(Mark)?\($', before): continue
            if german.search(t): count += 1
        if count:
            print(count, f"{folder}/{name}")
            total += count; files += 1
print("total", total, "in", files, "files")
