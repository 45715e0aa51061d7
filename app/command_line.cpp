#include "app/command_line.h"

#include <cerrno>
#include <cstring>

#ifndef DAZUDOZUV_VERSION
#error "DAZUDOZUV_VERSION comes from the CMake project version"
#endif

namespace app {

CommandLineRequest ReadCommandLine(int argc, const char* const* argv) {
    for (int i = 1; i < argc && argv[i]; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--") break;
        if (arg == "-h" || arg == "--help") return CommandLineRequest::Help;
        if (arg == "-v" || arg == "--version") return CommandLineRequest::Version;
    }
    return CommandLineRequest::OpenWindow;
}

std::string_view HelpText() {
    return "Utilisation : dazudozuv [OPTION]\n"
           "Résout l'équation du second degré a·x² + b·x + c = 0 dans les réels,\n"
           "en précision étendue (80 bits).\n"
           "\n"
           "Sans option, ouvre la fenêtre principale : saisissez a, b et c, puis\n"
           "appuyez sur « Résoudre » ou sur Entrée. Le menu contextuel de la zone\n"
           "de résultat (clic droit, touche Menu ou Maj+F10) ouvre « Forme modèle »\n"
           "(touche F) et « Courbe » (touche C).\n"
           "\n"
           "Dans « Courbe » : + et - ou la molette zooment, les flèches ou un\n"
           "glisser déplacent la vue, Début ou 0 reviennent à la vue d'ensemble,\n"
           "Échap masque la fenêtre ; le menu contextuel du tracé copie l'image\n"
           "ou l'enregistre en PNG ou en SVG.\n"
           "\n"
           "  -h, --help      affiche cette aide et quitte\n"
           "  -v, --version   affiche la version et quitte\n"
           "\n"
           "Les autres arguments sont ignorés, hormis les options de Qt\n"
           "telles que -platform ou -display.\n"
           "\n"
           "Le séparateur décimal est celui de la locale numérique\n"
           "(LC_ALL, sinon LC_NUMERIC, sinon LANG).\n"
           "\n"
           "Page de manuel : man dazudozuv\n";
}

std::string_view VersionText() {
    return "dazudozuv " DAZUDOZUV_VERSION
           "\n"
           "Licence GPLv3+ : GNU GPL version 3 ou ultérieure "
           "<https://gnu.org/licenses/gpl.html>.\n"
           "Ceci est un logiciel libre : vous êtes libre de le modifier et de le redistribuer.\n"
           "Il n'y a AUCUNE GARANTIE, dans les limites permises par la loi.\n";
}

int AnswerCommandLine(CommandLineRequest request, std::FILE* out, std::FILE* err) {
    const std::string_view text = request == CommandLineRequest::Help ? HelpText() : VersionText();
    const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
    if (std::fflush(out) == 0 && written && !std::ferror(out)) return 0;
    std::fprintf(err, "dazudozuv : écriture impossible sur la sortie standard : %s\n",
                 std::strerror(errno));
    return 1;
}

}  // namespace app
