#include "Application.h"
#include "MainWindow.h"

void Application::initialise (const juce::String& commandLine)
{
    mainWindow = new MainWindow (commandLine);
    mainWindow->centreWithSize (MainWindow::width, MainWindow::height);
    mainWindow->setResizeLimits (MainWindow::width, MainWindow::height, MainWindow::width, MainWindow::height);
}

void Application::shutdown()
{
    delete mainWindow;
    mainWindow = nullptr;
}
