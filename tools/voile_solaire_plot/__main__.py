from .cli import executer

executer()
