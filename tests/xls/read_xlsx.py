# Reads an xlsx file with openpyxl and prints what it holds, one fact a line,
# for the spreadsheet tests: an independent reader of what we wrote.
#   S <sheet name>
#   W <sheet name> <column letter> <width>
#   C <sheet name> <cell> <openpyxl data type> <is_date 0/1> <number format> <value>
# Values: dates in ISO form, numbers by repr, text with \\ \t \n \r escaped.
# With --summary only sheet names, cell counts by data type and the last row.
import sys
import openpyxl


def esc(v):
    return str(v).replace("\\", "\\\\").replace("\t", "\\t").replace("\n", "\\n").replace("\r", "\\r")


def value_text(cell):
    v = cell.value
    if hasattr(v, "isoformat"):
        return v.isoformat()
    if isinstance(v, (int, float)) and not isinstance(v, bool):
        return repr(v)
    return esc(v)


def main():
    path = sys.argv[1]
    summary = "--summary" in sys.argv
    # Opened as a file object: openpyxl refuses names without a known extension.
    book = openpyxl.load_workbook(open(path, "rb"), read_only=summary)
    for ws in book.worksheets:
        print("S\t" + esc(ws.title))
        if summary:
            counts = {}
            last = None
            for row in ws.iter_rows():
                for cell in row:
                    if cell.value is None:
                        continue
                    key = cell.data_type + ("d" if cell.is_date else "")
                    counts[key] = counts.get(key, 0) + 1
                    last = row
            for key in sorted(counts):
                print("N\t%s\t%s\t%d" % (esc(ws.title), key, counts[key]))
            if last:
                for cell in last:
                    if cell.value is not None:
                        print("L\t%s\t%s\t%s" % (esc(ws.title), cell.coordinate, value_text(cell)))
            continue
        for letter, dim in sorted(ws.column_dimensions.items()):
            if dim.customWidth:
                print("W\t%s\t%s\t%r" % (esc(ws.title), letter, dim.width))
        for row in ws.iter_rows():
            for cell in row:
                if cell.value is None:
                    continue
                print("C\t%s\t%s\t%s\t%d\t%s\t%s" % (esc(ws.title), cell.coordinate, cell.data_type,
                                                     1 if cell.is_date else 0, esc(cell.number_format),
                                                     value_text(cell)))


main()
