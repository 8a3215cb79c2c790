#pragma once
// Each test class of the app layer runs through one of these; main.cpp runs
// them in turn, or the one named on its command line.

class QImage;

int run_actions_tests(int argc, char** argv);
int run_csv_export_tests(int argc, char** argv);
int run_drawing_menu_tests(int argc, char** argv);
int run_file_writing_tests(int argc, char** argv);
int run_laptop_screen_tests(int argc, char** argv);
int run_look_tests(int argc, char** argv);
int run_main_form_tests(int argc, char** argv);
int run_member_forces_window_tests(int argc, char** argv);
int run_model_document_tests(int argc, char** argv);
int run_mpl_widget_tests(int argc, char** argv);
int run_nul_character_tests(int argc, char** argv);
int run_parameters_window_tests(int argc, char** argv);
int run_plain_text_tests(int argc, char** argv);
int run_random_form_tests(int argc, char** argv);
int run_results_window_tests(int argc, char** argv);
int run_splash_screen_tests(int argc, char** argv);
int run_verification_window_tests(int argc, char** argv);
int run_window_commands_tests(int argc, char** argv);

/// True when the image holds more than one colour, i.e. something was drawn.
bool has_content(const QImage& image);
