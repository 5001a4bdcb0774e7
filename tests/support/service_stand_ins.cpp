/*
 * Reads the services' record file back, one JSON value a line in written order; a file that cannot
 * be opened gives an empty list.
 */
#include "support/service_stand_ins.h"

#include <fstream>
#include <string>

namespace testing_support {

std::vector<base::Json> ServiceStandIns::Records() const {
    std::vector<base::Json> records;
    std::ifstream file(folder / "services.jsonl");
    for (std::string line; std::getline(file, line);) {
        if (!line.empty()) records.push_back(base::Json::parse(line));
    }
    return records;
}

}  // namespace testing_support
