// Writes design-conditions files for the page test: each line of standard input is
// "FILE<TAB>Name=value<TAB>Name=value...", the default conditions with the values set as
// `stelvar-cli --set Name=value` sets them, saved as the desktop program saves a file.
#include <filesystem>
#include <iostream>
#include <string>

#include "documents/design_file.h"
#include "forms/design_conditions.h"

int main() {
    std::string line;
    int written = 0;
    while (std::getline(std::cin, line)) {
        if (line.empty()) continue;
        std::size_t tab = line.find('\t');
        const std::string file = line.substr(0, tab);
        stelvar::DesignConditionsForm conditions;
        try {
            while (tab != std::string::npos) {
                const std::size_t next = line.find('\t', tab + 1);
                const std::string item = line.substr(tab + 1, next == std::string::npos ? next : next - tab - 1);
                const std::size_t eq = item.find('=');
                if (eq == std::string::npos) throw std::runtime_error("expected Name=value, got '" + item + "'");
                conditions.SetValue(item.substr(0, eq), item.substr(eq + 1));
                tab = next;
            }
            const std::filesystem::path folder = std::filesystem::path(file).parent_path();
            if (!folder.empty()) std::filesystem::create_directories(folder);
            stelvar::SaveDesignConditionsFile(file, conditions.Controls());
        } catch (const std::exception& e) {
            std::cerr << "write_walls: " << file << ": " << e.what() << '\n';
            return 1;
        }
        ++written;
    }
    std::cout << written << " files\n";
    return 0;
}
