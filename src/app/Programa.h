#pragma once
// What the program sets up before its windows are made: the database
// engine shared with the other stations of the machine, its names, Qt's
// texts in Portuguese, the command line's key-column rule, the layouts of
// every module and the forms behind the main window's buttons. The program
// and the screenshot tool start the same way.
class QApplication;

void preparaPrograma(QApplication &app);

// The program's name and icon, which every window and box shows (part of
// preparaPrograma).
void identificaPrograma();

// The layouts of every module and the forms and dialogs behind the main
// window's buttons (part of preparaPrograma).
void registraJanelas();
