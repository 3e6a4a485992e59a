#include "export/report_pdf.h"

#include <array>
#include <charconv>
#include <string>

#include "storage/part_record.h"

namespace hx::pdf {

namespace {

// A number of points with two decimals, whatever the C locale says.
void put_number(std::string& out, double value) {
    std::array<char, 32> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                            std::chars_format::fixed, 2);
    out.append(buffer.data(), error == std::errc() ? end : buffer.data());
    out += ' ';
}

// A PDF string of a UTF-8 text in the standard faces' Windows-1252 encoding.
void put_string(std::string& out, std::string_view utf8) {
    out += '(';
    for (const char ch : storage::cp1252_from_utf8(utf8)) {
        const auto byte = static_cast<unsigned char>(ch);
        if (ch == '(' || ch == ')' || ch == '\\') {
            out += '\\';
            out += ch;
        } else if (byte < 32 || byte >= 127) {
            out += '\\';
            out += static_cast<char>('0' + ((byte >> 6) & 7));
            out += static_cast<char>('0' + ((byte >> 3) & 7));
            out += static_cast<char>('0' + (byte & 7));
        } else {
            out += ch;
        }
    }
    out += ')';
}

std::string page_content(const report::Page& page, double height) {
    std::string out;
    out += "0 g 0 G 1 J\n";
    for (const report::PageLine& l : page.lines) {
        put_number(out, l.width);
        out += "w ";
        put_number(out, l.x1);
        put_number(out, height - l.y1);
        out += "m ";
        put_number(out, l.x2);
        put_number(out, height - l.y2);
        out += "l S\n";
    }
    for (const report::PageText& t : page.texts) {
        out += t.bold ? "BT /F2 " : "BT /F1 ";
        put_number(out, t.size);
        out += "Tf ";
        if (t.upright) out += "0 1 -1 0 ";
        put_number(out, t.x);
        put_number(out, height - t.y);
        out += t.upright ? "Tm " : "Td ";
        put_string(out, t.text);
        out += " Tj ET\n";
    }
    return out;
}

class Writer {
  public:
    // Objects are numbered from 1 in the order they are begun.
    void begin(int number) {
        if (offsets_.size() < static_cast<std::size_t>(number)) offsets_.resize(number);
        offsets_[static_cast<std::size_t>(number) - 1] = out_.size();
        out_ += std::to_string(number) + " 0 obj\n";
    }
    void end() { out_ += "endobj\n"; }
    std::string& out() { return out_; }

    std::vector<uint8_t> finish(int root, int info) {
        const std::size_t xref = out_.size();
        out_ += "xref\n0 " + std::to_string(offsets_.size() + 1) + "\n0000000000 65535 f \n";
        for (const std::size_t offset : offsets_) {
            std::string number = std::to_string(offset);
            out_ += std::string(10 - number.size(), '0') + number + " 00000 n \n";
        }
        out_ += "trailer\n<< /Size " + std::to_string(offsets_.size() + 1) + " /Root " +
                std::to_string(root) + " 0 R /Info " + std::to_string(info) +
                " 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
        return {out_.begin(), out_.end()};
    }

  private:
    std::string out_ = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    std::vector<std::size_t> offsets_;
};

}  // namespace

std::vector<uint8_t> report_pdf(const report::PagedReport& pages, std::string_view title) {
    // 1 catalogue, 2 page tree, 3 and 4 the faces, 5 the information, then
    // each page and its content.
    constexpr int catalogue = 1, page_tree = 2, info = 5, first_page = 6;
    Writer w;
    const auto count = static_cast<int>(pages.pages.size());
    w.begin(catalogue);
    w.out() += "<< /Type /Catalog /Pages 2 0 R >>\n";
    w.end();
    w.begin(page_tree);
    w.out() += "<< /Type /Pages /Kids [";
    for (int i = 0; i < count; ++i) w.out() += std::to_string(first_page + 2 * i) + " 0 R ";
    w.out() += "] /Count " + std::to_string(count) + " >>\n";
    w.end();
    const std::array<std::string_view, 2> faces = {"Courier", "Courier-Bold"};
    for (int i = 0; i < 2; ++i) {
        w.begin(3 + i);
        w.out() += "<< /Type /Font /Subtype /Type1 /BaseFont /" +
                   std::string(faces[static_cast<std::size_t>(i)]) +
                   " /Encoding /WinAnsiEncoding >>\n";
        w.end();
    }
    w.begin(info);
    w.out() += "<< /Title ";
    put_string(w.out(), title);
    w.out() += " /Producer (Helivex) /Creator (Helivex) >>\n";
    w.end();
    std::string media = "[0 0 ";
    put_number(media, pages.width);
    put_number(media, pages.height);
    media += "]";
    for (int i = 0; i < count; ++i) {
        const int page = first_page + 2 * i;
        w.begin(page);
        w.out() += "<< /Type /Page /Parent 2 0 R /MediaBox " + media +
                   " /Resources << /Font << /F1 3 0 R /F2 4 0 R >> >> /Contents " +
                   std::to_string(page + 1) + " 0 R >>\n";
        w.end();
        const std::string content =
            page_content(pages.pages[static_cast<std::size_t>(i)], pages.height);
        w.begin(page + 1);
        w.out() += "<< /Length " + std::to_string(content.size()) + " >>\nstream\n";
        w.out() += content;
        w.out() += "endstream\n";
        w.end();
    }
    return w.finish(catalogue, info);
}

storage::WriteResult write_report_pdf(const std::filesystem::path& file,
                                      const report::PagedReport& pages, std::string_view title) {
    const std::vector<uint8_t> bytes = report_pdf(pages, title);
    return storage::write_file_atomically(file, bytes);
}

}  // namespace hx::pdf
