# The peer of the spreadsheet benchmark: Python's xlsxwriter writing the same
# cells as bench/xls/xls_bench.cpp. Usage: peer_xlsxwriter.py PATH ROWS default|constant
import sys

import xlsxwriter


def main():
    path, rows, mode = sys.argv[1], int(sys.argv[2]), sys.argv[3]
    book = xlsxwriter.Workbook(path, {"constant_memory": mode == "constant"})
    sheet = book.add_worksheet()
    date = book.add_format({"num_format": 14})
    date_time = book.add_format({"num_format": 22})
    write_string, write_number = sheet.write_string, sheet.write_number
    for i in range(rows):
        write_string(i, 0, "Cliente %d" % (i % 997))
        write_number(i, 1, i * 1.25)
        write_number(i, 2, i)
        write_number(i, 3, 45000 + i % 3000 + 0.5, date_time)
        write_string(i, 4, "NF-%d" % i)
        write_number(i, 5, (i % 1000) / 7.0)
        write_number(i, 6, i % 97)
        write_number(i, 7, 45000 + i % 3000, date)
        write_string(i, 8, "Observação %d" % (i % 13))
        write_number(i, 9, i * 0.01)
    book.close()


main()
