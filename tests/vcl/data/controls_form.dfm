object ControlsForm: TControlsTestForm
  Left = 380
  Top = 116
  BorderIcons = [biMinimize, biMaximize]
  AutoScroll = False
  AutoSize = True
  Caption = 'Controls Test Form'
  ClientHeight = 378
  ClientWidth = 392
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -10
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  OldCreateOrder = False
  OnCreate = FormCreate
  PixelsPerInch = 96
  TextHeight = 13
  object Label4: TLoggedLabel
    Left = 0
    Top = 0
    Width = 169
    Height = 13
    AutoSize = False
    Caption = 'Instruction manual and message    '
  end
  object mReceive: TMemo
    Left = 0
    Top = 17
    Width = 392
    Height = 273
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clWindowText
    Font.Height = -13
    Font.Name = 'MS Sans Serif'
    Font.Style = []
    Lines.Strings = (
      'Welcome'
      '   leading and trailing blanks   '
      'third line')
    ParentFont = False
    ReadOnly = True
    ScrollBars = ssVertical
    TabOrder = 1
  end
  object Button_Download: TLoggedButton
    Left = 0
    Top = 297
    Width = 184
    Height = 41
    Caption = '&Upgrade'
    Default = True
    PopupMenu = PopupMenu1
    TabOrder = 4
    OnClick = Button_DownloadClick
  end
  object Button_Exit_System: TLoggedButton
    Left = 207
    Top = 297
    Width = 184
    Height = 41
    Cancel = True
    Caption = '&Quit'
    TabOrder = 5
    OnClick = Button_Exit_SystemClick
  end
  object Label1: TLoggedLabel
    Left = 7
    Top = 342
    Width = 50
    Height = 19
    AutoSize = False
    Caption = 'Execute   '
  end
  object ProgressBar1: TProgressBar
    Left = 0
    Top = 360
    Width = 391
    Height = 18
    Anchors = [akLeft, akTop, akRight, akBottom]
    Max = 200
    Position = 50
    TabOrder = 0
  end
  object PopupMenu1: TPopupMenu
    object Open1: TMenuItem
      Caption = '&Open'
      ShortCut = 16463
      OnClick = MenuClick
    end
    object N1: TMenuItem
      Caption = '-'
    end
    object Disabled1: TMenuItem
      Caption = 'Disabled'
      Enabled = False
      OnClick = MenuClick
    end
    object Exit1: TMenuItem
      Caption = 'E&xit'
      OnClick = MenuClick
    end
  end
end
