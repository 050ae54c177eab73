#include "Application.h"
#include "MainWindow.h"
#include "WineRepaintFallback.h"

void Application::initialise (const juce::String& commandLine)
{
    // Under Wine the window would otherwise freeze after its first paint.
    fluxwright::installWineRepaintFallback();

    mainWindow = new MainWindow (commandLine);
    mainWindow->centreWithSize (MainWindow::width, MainWindow::height);
    mainWindow->setResizeLimits (MainWindow::width, MainWindow::height, MainWindow::width, MainWindow::height);
}

void Application::shutdown()
{
    delete mainWindow;
    mainWindow = nullptr;
}
