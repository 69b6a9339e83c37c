# JSON the way the content files are written: short lists and objects on one line, the
# rest indented, so that a person can read and edit them.
import json, os

# The repository's content folder.
CONTENT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', '..', 'content'))

def fmt(v, ind=0, width=110):
    one = json.dumps(v, separators=(', ', ': '))
    if len(one) + ind <= width or not isinstance(v, (list, dict)):
        return one
    pad = ' ' * (ind + 2)
    if isinstance(v, list):
        # Lists of numbers or short lists wrap by line length.
        if all(not isinstance(x, dict) for x in v):
            items = [json.dumps(x, separators=(', ', ': ')) for x in v]
            lines, cur = [], ''
            for it in items:
                if cur and len(cur) + len(it) + 2 + ind + 2 > width:
                    lines.append(cur + ','); cur = it
                else:
                    cur = it if not cur else cur + ', ' + it
            lines.append(cur)
            return '[\n' + '\n'.join(pad + l for l in lines) + '\n' + ' ' * ind + ']'
        return '[\n' + ',\n'.join(pad + fmt(x, ind + 2, width) for x in v) + '\n' + ' ' * ind + ']'
    parts = []
    for k, x in v.items():
        key = json.dumps(k) + ': '
        parts.append(pad + key + fmt(x, ind + 2 + len(key) if False else ind + 2, width))
    return '{\n' + ',\n'.join(parts) + '\n' + ' ' * ind + '}'
def dumps(v): return fmt(v) + '\n'
